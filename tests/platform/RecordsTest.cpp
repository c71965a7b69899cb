#include "support/Support.h"

#include <ksplatform/records/Records.h>

namespace {

using namespace vqservice;

TEST(Records, WhatIsWrittenIsReadBackWhole)
{
    CAlgorithmsParams written;
    written.m_strAlgoName = std::string("均\0价", 7);
    written.m_vVisibleParams.resize(2);
    written.m_vVisibleParams[1].m_nParamId = 9994;
    written.m_vVisibleParams[1].m_strRatioText = "12.50";

    bson::BSONObjBuilder builder;
    written.appendElements(builder);
    CAlgorithmsParams read;
    read.m_vParams.resize(3);
    read.bsonValueFromObj(builder.obj(), true, nullptr);

    EXPECT_EQ(read.m_strAlgoName, written.m_strAlgoName);
    EXPECT_THAT(read.m_vParams, IsEmpty());
    EXPECT_EQ(read.m_vVisibleParams.at(1).m_strRatioText, "12.50");
    EXPECT_TRUE(read.copy()->isEqual(&written));
    EXPECT_EQ(read.getHashKey(1), written.getHashKey(1));

    std::ostringstream json;
    read.m_strAlgoName = "\"均\n价\\";
    read.toStream(json);
    written.bsonValueFromObj(bson::fromjson(json.str()), true, nullptr);
    EXPECT_TRUE(read.isEqual(&written)) << json.str();

    read.m_vVisibleParams[1].m_nParamId = 1;
    EXPECT_FALSE(read.isEqual(&written));
    EXPECT_NE(read.getHashKey(1), written.getHashKey(1));
    EXPECT_FALSE(read.isEqual(nullptr));
}

TEST(Records, KeysComeInAnyOrderAndUnfitOnesAreIgnored)
{
    CMessage message;
    message.m_strTitle = "kept";
    message.bsonValueFromObj(
        bson::fromjson("{m_dTime: 7, other: 1, m_strTitle: 5, m_nId: 'x', m_nType: 1e99, m_nLevel: 2}"), true, nullptr);

    std::ostringstream text;
    message.toLogStream(text);
    EXPECT_EQ(text.str(), "CMessage { m_nId: 2147483647, m_nLevel: 2, m_nType: 2147483647, m_strContent: \"\", "
                          "m_strTime: \"\", m_strTitle: \"kept\", m_dTime: 7.0 }");
    EXPECT_EQ(reinterpret_cast<char*>(&message) + message.getOffset(6), reinterpret_cast<char*>(&message.m_dTime));
    EXPECT_EQ(message.getOffset(7), -1);
}

TEST(Json, AbsurdNestingThrowsInsteadOfOverflowingTheStack)
{
    const auto repeated = [](const char* text) { return QByteArray(text).repeated(100'000).toStdString(); };
    for (const std::string& json : {repeated("{a:"), "{a:" + repeated("["), "{a:" + repeated("Dbref('c',"),
                                    "{a:/\"/,b:" + repeated("["), R"({a:"\"]",b:)" + repeated("['}]',")})
        EXPECT_THROW(bson::fromjson(json), bson::DBException) << json.substr(0, 20);

    EXPECT_EQ(bson::fromjson("{a:'" + repeated("[{") + "'}")["a"].str().size(), 200'000u);
    EXPECT_EQ(bson::fromjson("{a:[" + repeated("{},") + "{}]}")["a"].Obj().nFields(), 100'001);
}

} // namespace
