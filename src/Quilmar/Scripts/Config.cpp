/*
 * Turns the serialized settings into lookups. Serialize handles the colour lists and atlas
 * addresses, Prepare can have the atlases made ahead, and Load then builds the two colour maps and
 * takes the atlases. The getters read only what Load stored: before it, colours come back white
 * and sprites null.
 */
#include "Quilmar/Scripts/Config.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteAtlas.h"

void Config::Serialize(eng::Fields& f) {
    f.Field("_textColorDefines", _textColorDefines);
    f.Field("_eventTextColorDefines", _eventTextColorDefines);
    f.Field("_imageColorDefines", _imageColorDefines);
    // The string is the field's name in the asset data, so it has to match the spelling used
    // there.
    f.Field("_eventImgaeColorDefines", _eventImgaeColorDefines);
    f.Field("InGameAtlas", InGameAtlas);
    f.Field("CommonAtlas", CommonAtlas);
}

void Config::Fill(ColorDic& dic, const std::vector<ColorDefine>& first,
                  const std::vector<ColorDefine>& second, std::string_view kind) {
    dic.clear();
    for (const auto* list : {&first, &second}) {
        for (const ColorDefine& d : *list) {
            // emplace leaves an existing key alone, so list order decides: a name in both lists
            // keeps the colour from the first one.
            if (!dic.emplace(d.key_string, d.color).second)
                eng::Log::Errorf(
                    "Config: {} colour '{}' is defined more than once; the first definition is kept", kind,
                    d.key_string);
        }
    }
}

std::shared_ptr<const eng::gfx::SpriteAtlas> Config::LoadAtlas(std::string_view field,
                                                               const std::string& address) {
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    // Asking the catalog first separates an unknown address, reported here with its field name,
    // from an asset that is listed but fails to load.
    if (!catalog || !catalog->Contains(address)) {
        eng::Log::Errorf("Config: {} '{}' is not an address of the catalog; its sprites are absent", field,
                         address);
        return nullptr;
    }
    // The loader logs the one line that says why, when it fails.
    return eng::Assets::LoadNow<eng::gfx::SpriteAtlas>(address);
}

eng::Routine Config::Prepare() const {
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    // Copies held in the coroutine's own frame, so the loop does not depend on the members across
    // suspensions.
    const std::vector<std::string> atlases{InGameAtlas, CommonAtlas};
    for (const std::string& address : atlases) {
        if (!catalog || !catalog->Contains(address)) continue;  // Load reports it
        co_await eng::Assets::Prepare(address);
    }
}

void Config::Load() {
    Fill(_textColorDefinesDic, _textColorDefines, _eventTextColorDefines, "text");
    Fill(_imageColorDefinesDic, _imageColorDefines, _eventImgaeColorDefines, "image");
    inGameSprites_ = LoadAtlas("InGameAtlas", InGameAtlas);
    commonSprites_ = LoadAtlas("CommonAtlas", CommonAtlas);
}

eng::Color Config::GetTextColor(std::string_view name) const {
    // The map's hash and comparison are transparent, so the string_view is looked up without
    // building a std::string.
    auto it = _textColorDefinesDic.find(name);
    return it == _textColorDefinesDic.end() ? eng::Color::White() : it->second;
}

eng::Color Config::GetImageColor(std::string_view name) const {
    auto it = _imageColorDefinesDic.find(name);
    return it == _imageColorDefinesDic.end() ? eng::Color::White() : it->second;
}

eng::gfx::SpritePtr Config::Lookup(const eng::gfx::SpriteAtlas* atlas, std::string_view name) {
    // Asked first because the atlas's own Find warns about a missing name; a missing sprite is a normal
    // answer here.
    if (!atlas || !atlas->Contains(name)) return nullptr;
    return atlas->Find(name);
}

eng::gfx::SpritePtr Config::GetIngameImg(std::string_view name) const {
    return Lookup(inGameSprites_.get(), name);
}
eng::gfx::SpritePtr Config::GetCommonImg(std::string_view name) const {
    return Lookup(commonSprites_.get(), name);
}
