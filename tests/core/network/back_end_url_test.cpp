/*
 * Checks how a server address and a path are joined into one URL, and that a blank address gives
 * none.
 */
#include "core/network/back_end_url.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(BackEndUrlTest, AddressAndPathMakeOneUrl) {
    struct Case {
        const char* address;
        const char* path;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {"10.1.2.3:8443", "/MobileApi/api", "https://10.1.2.3:8443/MobileApi/api"},
        {"https://h/", "/x", "https://h/x"},
        {"http://h", "/RUKWS/hubs/presence", "http://h/RUKWS/hubs/presence"},
        {"HTTPS://h", "/x", "HTTPS://h/x"},
        {" h ", "/x", "https://h/x"},
        {"h/", "api", "https://h/api"},
        {"h", "", "https://h"},
        {"", "/x", std::nullopt},
        {" \t", "/x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " + " + c.path);
        EXPECT_EQ(backEndUrl(c.address, c.path), c.url);
    }
    // The text form has no failure value: an empty address still gives text, with no host between
    // the slashes.
    EXPECT_EQ(backEndUrlText("", "/MobileApi/api/DAService/PostData"), "https:///MobileApi/api/DAService/PostData");
}
