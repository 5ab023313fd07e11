#pragma once
// Audio on the dummy SDL driver with a harness, for the tests of audio sources: sources on fresh objects,
// and frames of exactly a quarter second so that positions compare exactly.
#include <gtest/gtest.h>

#include <memory>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"

namespace audio_test {

class AudioSourceFixture : public testing::Test {
  protected:
    void SetUp() override {
        eng::audio::Audio::Close();
        ASSERT_TRUE(eng::audio::Audio::Open({.driver = "dummy"}));
    }
    void TearDown() override { eng::audio::Audio::Close(); }

    eng::audio::AudioSource* NewSource(const char* name, std::shared_ptr<eng::audio::AudioClip> clip) {
        auto* source = eng::SceneObject::Create(name)->AddComponent<eng::audio::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) h.RunFrame(0.25);
    }

    testing_support::Harness h;
};

}  // namespace audio_test
