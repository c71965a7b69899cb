#include "support/Support.h"

#include <ksplatform/text/CodePages.h>
#include <ksplatform/text/Configuration.h>
#include <ksplatform/text/StringTable.h>

namespace {

std::string converted(int (*conversion)(std::string&), std::string text)
{
    conversion(text);
    return text;
}

TEST(CodePages, GbkIsDecodedAndUtf8IsLeftAlone)
{
    for (const std::string text :
         {"", "plain", "上海证券", "平台", "专业", "A股:127.0.0.1:80", "乗", "vip模", "皓博", "皓博证券"}) {
        const std::string inGbk = gbk(QString::fromStdString(text)).toStdString();
        EXPECT_EQ(converted(utils::safeGbk2Utf8, inGbk), text);
        EXPECT_EQ(converted(utils::safeGbk2Utf8, text), text);
        EXPECT_EQ(converted(utils::safeUtf82Gbk, text), inGbk);
        EXPECT_EQ(converted(utils::safeUtf82Gbk, inGbk), inGbk);
    }
    for (const std::string beyondGbk : {"😀", "𠮷"})
        EXPECT_EQ(converted(utils::safeGbk2Utf8, beyondGbk), beyondGbk);
}

TEST(CodePages, EveryCommonIdeographIsToldApartInBothEncodings)
{
    for (char16_t code = 0x4E00; code <= 0x9FA5; ++code) {
        const QString ideograph{QChar(code)};
        ASSERT_FALSE(utils::looksLikeUtf8(gbk(ideograph).toStdString())) << ideograph.toStdString();
        ASSERT_TRUE(utils::looksLikeUtf8(ideograph.toStdString())) << ideograph.toStdString();
    }
}

TEST(CodePages, ASwitchForcesItsConversion)
{
    auto* control = utils::CSingletonT<utils::StringConvertControl>::instance();
    control->setGbkToUTF8(true);
    EXPECT_EQ(converted(utils::safeGbk2Utf8, "中文"), "涓\uE15F枃");
    EXPECT_EQ(converted(utils::safeUtf82Gbk, "α"), "α");
    control->setUTF8ToGbk(true);
    EXPECT_EQ(converted(utils::safeUtf82Gbk, "α"), gbk("α").toStdString());
}

TEST(Configuration, ValuesStayWholeAndABadLineCostsOnlyItself)
{
    utils::Configuration settings("", true);
    EXPECT_FALSE(settings.parse("\xEF\xBB\xBF[ a ]\r\n"
                                "  list = x;y#z,k=v \r\n"
                                "; list = a comment\n"
                                "no sense\n"
                                "path = C:\\new\n"
                                "quoted = \" two\\nlines \\\"\\\\\"\n"
                                "[b] ; c = d\n"
                                "number=-12\n"
                                "word = 12 apples"));

    EXPECT_EQ(settings.read("a", "list"), "x;y#z,k=v");
    EXPECT_EQ(settings.read("a", "path"), "C:\\new");
    EXPECT_EQ(settings.read("a", "quoted"), " two\nlines \"\\");
    EXPECT_EQ(settings.read("b", "list"), "");
    EXPECT_EQ(settings.readInt("b", "number", 7), -12);
    EXPECT_EQ(settings.readInt("b", "word", 7), 7);
    EXPECT_EQ(settings.readInt("c", "number", 7), 7);
}

TEST(StringTable, AVersionsSectionComesBeforeTheDefault)
{
    writeFile("config/stringtable.ini", "[default]\n1 = 一\n2 = 二\n3 = 三\n[机构 1.0]\n1 = 壹\n2 =\n");
    QStringList entries;
    for (int entry = 1; entry <= 4; ++entry)
        entries << JW::getStringTable("机构 1.0", entry);
    EXPECT_THAT(entries, ElementsAre("壹", "", "三", ""));

    removePath("config/stringtable.ini");
    EXPECT_EQ(JW::getStringTable("机构 1.0", 1), "");
}

} // namespace
