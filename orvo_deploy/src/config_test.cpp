#include "orvo_deploy/src/config.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orvo_test_support/src/planted_files.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/temp_dir.hpp"


namespace {

using orvo_deploy::DeployConfig;
using orvo_deploy::nix::VersionTarget;
using orvo_test::TempDir;
using orvo_test::write_bytes;

DeployConfig load(const TempDir& dir, std::string_view text) {
    write_bytes(dir / "deploy.json", text);
    return DeployConfig::load_or_default(dir.path);
}

TEST(DeployConfig, DefaultsWhenMissing) {
    TempDir dir;
    const DeployConfig c = DeployConfig::load_or_default(dir.path);
    EXPECT_EQ(c, DeployConfig::defaults());
    EXPECT_EQ(c.repository_url, "");
    EXPECT_EQ(c.cdn_base, "");
    EXPECT_EQ(c.system_cdn_base, "");
    EXPECT_EQ(c.cdn_arch, "aarch64");
    EXPECT_EQ(c.mirror_path, "/var/lib/orvo/version-mirror");
    EXPECT_EQ(c.app_attribute, "orvo");
    EXPECT_EQ(c.system_attribute, "rpi");
    EXPECT_EQ(c.service_name, "orvo.service");
    EXPECT_EQ(c.app_profile_path, "/var/lib/orvo/profiles/orvo-app");
    EXPECT_EQ(c.commit_limit, 25u);
    EXPECT_TRUE(c.download_only);
    EXPECT_FALSE(c.is_configured());
    EXPECT_FALSE(c.is_configured_for(VersionTarget::App));
}

TEST(DeployConfig, ReadsGivenKeysAndDefaultsTheRest) {
    TempDir dir;
    DeployConfig c = load(dir, R"({"cdn_base": "https://cdn.example/app/", "unknown": [1, {"x": null}]})");
    DeployConfig expected;
    expected.cdn_base = "https://cdn.example/app/";
    EXPECT_EQ(c, expected);
    EXPECT_TRUE(c.is_configured());

    c = load(dir, R"({
      "repository_url": " git+https://git.example/orvo ", "cdn_base": "", "system_cdn_base": "s",
      "cdn_arch": "x86_64", "mirror_path": "/m", "app_attribute": "a", "system_attribute": "b",
      "service_name": "s.service", "app_profile_path": "/p", "commit_limit": 0, "download_only": false
    })");
    // Kept exactly as written; trimming belongs to the places that use a value.
    EXPECT_EQ(c.repository_url, " git+https://git.example/orvo ");
    EXPECT_EQ(c.system_cdn_base, "s");
    EXPECT_EQ(c.cdn_arch, "x86_64");
    EXPECT_EQ(c.mirror_path, "/m");
    EXPECT_EQ(c.app_attribute, "a");
    EXPECT_EQ(c.system_attribute, "b");
    EXPECT_EQ(c.service_name, "s.service");
    EXPECT_EQ(c.app_profile_path, "/p");
    EXPECT_EQ(c.commit_limit, 0u);
    EXPECT_FALSE(c.download_only);
    // A copy is independent of its original.
    DeployConfig copy = c.clone();
    copy.mirror_path = "/other";
    EXPECT_EQ(c.mirror_path, "/m");
}

TEST(DeployConfig, ArrayFormTakesFieldsInOrder) {
    TempDir dir;
    DeployConfig c = load(dir, R"(["https://git.example/r", "", "https://cdn.example/sys", "armv7l"])");
    DeployConfig expected;
    expected.repository_url = "https://git.example/r";
    expected.system_cdn_base = "https://cdn.example/sys";
    expected.cdn_arch = "armv7l";
    EXPECT_EQ(c, expected);
}

TEST(DeployConfig, AnyBadValueDiscardsTheWholeFile) {
    TempDir dir;
    // Each file also sets a valid cdn_base, which must not survive.
    const char* cases[] = {
        R"({"cdn_base": "x", "commit_limit": null})",
        R"({"cdn_base": "x", "commit_limit": "25"})",
        R"({"cdn_base": "x", "commit_limit": -1})",
        R"({"cdn_base": "x", "commit_limit": 2.5})",
        R"({"cdn_base": "x", "commit_limit": 1e3})",
        R"({"cdn_base": "x", "commit_limit": 18446744073709551616})",
        R"({"cdn_base": "x", "download_only": 1})",
        R"({"cdn_base": "x", "mirror_path": null})",
        R"({"cdn_base": "x", "cdn_base": "y"})",
        R"({"cdn_base": "x"} trailing)",
        R"({"cdn_base": "x",})",
        "{\"cdn_base\": \"x\xff\"}",
        R"(["x", "", "", "", "", "", "", "", "", 25, true, "extra"])",
        R"(["x", null])",
        R"("x")",
        "",
    };
    for (const char* text : cases) EXPECT_EQ(load(dir, text), DeployConfig::defaults()) << text;

    // Nesting deeper than the JSON layer reads, even inside a key that would be skipped.
    const std::string deep = R"({"cdn_base": "x", "unknown": )" + std::string(200, '[') + std::string(200, ']') + "}";
    EXPECT_EQ(load(dir, deep), DeployConfig::defaults());

    // A directory where the file should be is just as unreadable.
    std::filesystem::remove(dir / "deploy.json");
    std::filesystem::create_directory(dir / "deploy.json");
    EXPECT_EQ(DeployConfig::load_or_default(dir.path), DeployConfig::defaults());
}

TEST(DeployConfig, CdnBaseDecidesTheRoadPerTarget) {
    struct Case {
        std::string base;
        bool uses_cdn;
        std::optional<std::string> cdn_base;
    };
    const Case cases[] = {
        {"", false, std::nullopt},
        {" \t\u00a0", false, std::nullopt},
        {"/", true, ""},
        {"//", true, ""},
        {" https://cdn.example/r// ", true, "https://cdn.example/r"},
    };
    for (const Case& c : cases) {
        DeployConfig app;
        app.cdn_base = c.base;
        EXPECT_EQ(app.uses_cdn_for(VersionTarget::App), c.uses_cdn) << c.base;
        EXPECT_EQ(app.cdn_base_for(VersionTarget::App), c.cdn_base) << c.base;
        EXPECT_FALSE(app.uses_cdn_for(VersionTarget::System));
        EXPECT_EQ(app.is_configured(), c.uses_cdn);

        DeployConfig system;
        system.system_cdn_base = c.base;
        EXPECT_EQ(system.uses_cdn_for(VersionTarget::System), c.uses_cdn) << c.base;
        EXPECT_EQ(system.cdn_base_for(VersionTarget::System), c.cdn_base) << c.base;
        EXPECT_FALSE(system.is_configured_for(VersionTarget::App));
    }

    DeployConfig repo;
    repo.repository_url = "https://git.example/r";
    EXPECT_TRUE(repo.is_configured());
    EXPECT_TRUE(repo.is_configured_for(VersionTarget::App));
    EXPECT_TRUE(repo.is_configured_for(VersionTarget::System));
    EXPECT_FALSE(repo.uses_cdn_for(VersionTarget::App));
}

TEST(DeployConfig, FlakeReferences) {
    DeployConfig c;
    c.repository_url = " git+git+https://git.example/orvo// ";
    EXPECT_EQ(c.repository_address(), "https://git.example/orvo");
    EXPECT_EQ(c.app_installable("abc123"), "git+https://git.example/orvo?rev=abc123#orvo");
    EXPECT_EQ(c.system_installable("abc123"), "git+https://git.example/orvo?rev=abc123#rpi");
    c.repository_url = "https://git.example/orvo";
    EXPECT_EQ(c.app_installable("r"), "git+https://git.example/orvo?rev=r#orvo");
}

TEST(VersionTarget, KeysAndLabels) {
    EXPECT_EQ(VersionTarget::from_key("app"), VersionTarget(VersionTarget::App));
    EXPECT_EQ(VersionTarget::from_key("system"), VersionTarget(VersionTarget::System));
    for (const char* key : {"App", "SYSTEM", "", " app"}) EXPECT_FALSE(VersionTarget::from_key(key)) << key;
    EXPECT_EQ(VersionTarget(VersionTarget::App).key(), "app");
    EXPECT_EQ(VersionTarget(VersionTarget::App).label(), "Anwendung");
    EXPECT_EQ(VersionTarget(VersionTarget::System).key(), "system");
    EXPECT_EQ(VersionTarget(VersionTarget::System).label(), "System");
}

// Read up to the limit of deploy.json; one byte more is unreadable, which gives the defaults.
TEST(DeployConfig, FileIsReadUpToItsLimit) {
    for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
        TempDir dir;
        const DeployConfig c = load(dir, orvo_test::padded(R"({"cdn_base": "https://cdn.example"})",
                                                           orvo_deploy::config::max_deploy_config_file_bytes + over));
        EXPECT_EQ(c.cdn_base, over == 0 ? "https://cdn.example" : "") << over;
    }
}

// What stands in place of deploy.json is unreadable: the defaults, without blocking or reading without end.
TEST(DeployConfig, PlantedFileGivesTheDefaults) {
    for (const orvo_test::PlantedCase& c : orvo_test::planted_cases) {
        TempDir dir;
        orvo_test::plant(c.kind, dir / "deploy.json");
        EXPECT_EQ(DeployConfig::load_or_default(dir.path), DeployConfig::defaults()) << c.name;
    }
}

}  // namespace
