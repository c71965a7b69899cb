#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/CLocalBinFileMd5.h>

#include <QDir>

namespace {

using KS::CLocalBinFileMd5;

std::map<QString, QString> tableOf(const QString& directory)
{
    return CLocalBinFileMd5(installed(directory)).get().toStdMap();
}

QString md5sum(const QString& file)
{
    return outputOf("md5sum", {installed(file)}).left(32);
}

TEST(Checksums, ProgramFilesAreHashedAsMd5sumDoes)
{
    writeFile("p/Big.dll", QByteArray("0123456789\0\r\n", 13).repeated(100'001));
    writeFile("p/empty.exe", "");
    writeFile("p/a/程序.exe", "first");
    writeFile("p/B/程序.exe", "last");
    for (const char* ignored : {"p/c.DLL", "p/d.txt", "p/.hidden.dll", "p/.hidden/e.dll"})
        writeFile(ignored, "x");
    for (int from = 0; from < 12; ++from) { // directories that all link to each other
        QDir(installed("p")).mkdir(QString::number(from));
        for (int to = 0; to < 12; ++to)
            QFile::link(QString("../%1").arg(to), installed(QString("p/%1/to%2").arg(from).arg(to)));
    }
    QFile::link("nowhere", installed("p/broken.dll"));

    EXPECT_THAT(tableOf("p"),
                ElementsAre(Pair("big.dll", md5sum("p/Big.dll")), Pair("empty.exe", md5sum("p/empty.exe")),
                            Pair("程序.exe", md5sum("p/B/程序.exe"))));
    EXPECT_THAT(tableOf("missing"), IsEmpty());
}

TEST(Checksums, TheListIsSplitAtEachLinesFirstComma)
{
    const QByteArray list = "App.EXE,ABCDEF\r\nno comma\n\na,b,C\nx.dll , 1\napp.exe,0123\r\n" +
                            QByteArray("\0\xff\x80junk\n", 8) + "last.dll,no line feed";
    writeFile("p/val.dat", list);
    writeFile("p/real.dll", "x");

    EXPECT_THAT(tableOf("p"), ElementsAre(Pair("a", "b,c"), Pair("app.exe", "0123"), Pair("last.dll", "no line feed"),
                                          Pair("x.dll ", " 1")));
    EXPECT_EQ(readFile("p/val.dat"), list);

    CLocalBinFileMd5 both(installed("p"));
    both.load(installed("updater"));
    EXPECT_EQ(both.get().size(), 7);
}

TEST(Checksums, OnceAListIsMetNoFurtherDirectoryIsHashed)
{
    writeFile("p/a/val.dat", "listed.dll,1");
    writeFile("p/b/skipped.dll", "x");
    writeFile("p/c/val.dat", "later.dll,2");
    writeFile("p/own.dll", "x");

    EXPECT_THAT(tableOf("p"),
                ElementsAre(Pair("later.dll", "2"), Pair("listed.dll", "1"), Pair("own.dll", md5sum("p/own.dll"))));
    EXPECT_THAT(tableOf("p/b"), IsEmpty());
}

TEST(Checksums, AListThatCannotBeReadStillCountsAsMet)
{
    writeFile("p/val.dat/a directory.dll", "x");
    writeFile("q/a.dll", "x");
    EXPECT_THAT(tableOf("p"), IsEmpty());
    EXPECT_THAT(tableOf("q"), IsEmpty());
}

} // namespace
