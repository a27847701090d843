/*
 * Passes the publisher's identifiers one by one to the field visitor, each under a key spelled
 * like its member.
 */
#include "game/publisher/SundraIDConfig.h"

// These keys tie the members to the values in the JSON asset, so a key and the data file have to
// change together.
void SundraIDConfig::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "IOSBannerID", IOSBannerID);
    engine::Field(v, "IOSInterstitialID", IOSInterstitialID);
    engine::Field(v, "IOSRewardedID", IOSRewardedID);
    engine::Field(v, "AndroidBannerID", AndroidBannerID);
    engine::Field(v, "AndroidInterstitialID", AndroidInterstitialID);
    engine::Field(v, "AndroidRewardedID", AndroidRewardedID);
    engine::Field(v, "analyticsIosGameKey", analyticsIosGameKey);
    engine::Field(v, "analyticsIosSecretKey", analyticsIosSecretKey);
    engine::Field(v, "analyticsAndroidGameKey", analyticsAndroidGameKey);
    engine::Field(v, "analyticsAndroidSecretKey", analyticsAndroidSecretKey);
    engine::Field(v, "SocialAppId", SocialAppId);
    engine::Field(v, "SocialClientToken", SocialClientToken);
}
