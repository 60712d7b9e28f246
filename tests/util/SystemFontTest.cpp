/*
 * Checks that systemFont and the family lookups return the expected family, and that
 * FakePlatform's log records only the failures.
 */
#include "util/SystemFont.h"
#include "support/FakePlatform.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(SystemFont, IsNotoSansCjkTcAtTheGivenPixelSize) {
    FakePlatform platform;
    const QFont font = systemFont(32);
    EXPECT_EQ(QFontInfo(font).family(), "Noto Sans CJK TC");
    EXPECT_EQ(font.pixelSize(), 32);
    // The CJK character shows that the resolved font really covers the needed glyphs, beyond
    // matching the name.
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'檢'));
    EXPECT_TRUE(platform.log.lines.isEmpty());
}

TEST(SystemFont, FamilyTheSystemOffersNeedsNoFile) {
    FakePlatform platform;
    // A family the system already offers is returned even though the file path does not exist, and
    // nothing is logged.
    EXPECT_EQ(fontFamily("/nonexistent/NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"),
              "Noto Sans CJK TC");
    EXPECT_TRUE(platform.log.lines.isEmpty());
}

TEST(SystemFont, FamilyNeitherTheSystemNorTheFileHoldsIsLogged) {
    FakePlatform platform;
    // When neither source holds the family, the result is empty and the single log line names the
    // family.
    EXPECT_EQ(
        fontFamily("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans Nowhere"),
        "");
    ASSERT_EQ(platform.log.lines.size(), 1);
    EXPECT_TRUE(platform.log.lines[0].contains("Noto Sans Nowhere"));
}

TEST(SystemFont, MissingFileIsLoggedAndNotFatal) {
    FakePlatform platform;
    // A missing file gives an empty family and one log line naming the path, and the call does not
    // abort.
    EXPECT_EQ(loadFontFamily("/nonexistent/NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"), "");
    ASSERT_EQ(platform.log.lines.size(), 1);
    EXPECT_TRUE(platform.log.lines[0].contains("/nonexistent/NotoSansCJK-Regular.ttc"));
}

} // namespace
