#pragma once
// SundraIDConfig: one publisher's advert unit and service identifiers. Publisher data:
// the values live in content/assets/SundraIDConfig.json, never in code; a new asset
// starts empty. Nothing in the game reads it.
#include <string>
#include <string_view>

#include "game/core/SingletonAsset.h"

class SundraIDConfig final : public SingletonAsset<SundraIDConfig> {
public:
    static constexpr std::string_view FULL_TYPE_NAME = "SundraIDConfig";

    // Advert units per mobile platform.
    std::string IOSBannerID;
    std::string IOSInterstitialID;
    std::string IOSRewardedID;
    std::string AndroidBannerID;
    std::string AndroidInterstitialID;
    std::string AndroidRewardedID;

    // The analytics service's keys per mobile platform.
    std::string analyticsIosGameKey;
    std::string analyticsIosSecretKey;
    std::string analyticsAndroidGameKey;
    std::string analyticsAndroidSecretKey;

    // Social SDK
    std::string SocialAppId;
    std::string SocialClientToken;

    void Fields(engine::FieldVisitor& v) override;
};
