#include "Quilmar/Scripts/Config.h"

#include "engine/core/Log.h"

const Config::SpriteRecipe* Config::SpriteAtlas::Find(std::string_view name) const {
    for (const SpriteRecipe& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

void Config::Serialize(eng::Fields& f) {
    f.Field("_textColorDefines", _textColorDefines);
    f.Field("_eventTextColorDefines", _eventTextColorDefines);
    f.Field("_imageColorDefines", _imageColorDefines);
    f.Field("_eventImgaeColorDefines", _eventImgaeColorDefines);
    f.Field("InGameAtlas", InGameAtlas);
    f.Field("CommonAtlas", CommonAtlas);
}

void Config::Fill(ColorDic& dic, const std::vector<ColorDefine>& first, const std::vector<ColorDefine>& second,
                  std::string_view kind) {
    dic.clear();
    for (const auto* list : {&first, &second}) {
        for (const ColorDefine& d : *list) {
            if (!dic.emplace(d.key_string, d.color).second)
                eng::Log::Errorf("Config: {} colour '{}' is defined more than once; the first definition is kept", kind,
                                 d.key_string);
        }
    }
}

void Config::Load() {
    Fill(_textColorDefinesDic, _textColorDefines, _eventTextColorDefines, "text");
    Fill(_imageColorDefinesDic, _imageColorDefines, _eventImgaeColorDefines, "image");
}

eng::Color Config::GetTextColor(std::string_view name) const {
    auto it = _textColorDefinesDic.find(name);
    return it == _textColorDefinesDic.end() ? eng::Color::White() : it->second;
}

eng::Color Config::GetImageColor(std::string_view name) const {
    auto it = _imageColorDefinesDic.find(name);
    return it == _imageColorDefinesDic.end() ? eng::Color::White() : it->second;
}
