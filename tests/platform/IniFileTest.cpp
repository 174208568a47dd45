/*
 * Writes small settings files to a temporary folder and reads them back through TIniFile, checking
 * how names are matched and when the caller's default is used. The reader takes the file in its
 * constructor, so the text must be complete on disk before that.
 */
#include "platform/system/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file object closes when the function returns, which puts the text on disk before the caller
// opens it.
QString WriteIniText(const QTemporaryDir& dir, const char* text)
{
    const QString fileName = QDir(dir.path()).filePath("settings.ini");
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return fileName;
}

} // namespace

TEST(IniFile, SectionsAndKeysCompareIgnoringCase)
{
    QTemporaryDir dir;
    // The text mixes both kinds of line end, a comment line, blanks around the equals sign and a
    // quoted value, so one file covers the tolerated spellings.
    const TIniFile ini(WriteIniText(dir, "; settings\r\n"
                                         "[Orvane]\r\n"
                                         "OrvaneDebug = 1\r\n"
                                         "Server=\"10.0.0.1\"\r\n"
                                         "[MAIN]\n"
                                         "SplashTime=$10\n"
                                         "Hex=0x20\n"
                                         "Flag=true\n"
                                         "SplashTime=9\n"
                                         "[orvane]\n"
                                         "ZJS_Logging=0\n"));
    EXPECT_TRUE(ini.SectionExists("ORVANE"));
    EXPECT_FALSE(ini.SectionExists("Other"));
    EXPECT_TRUE(ini.ReadBool("ORVANE", "orvanedebug", false));
    // A section written twice is one section.
    EXPECT_FALSE(ini.ReadBool("Orvane", "ZJS_Logging", true));
    EXPECT_EQ(ini.ReadString("orvane", "server", ""), "10.0.0.1");
    // The first of two equal keys holds.
    EXPECT_EQ(ini.ReadInteger("main", "splashtime", 3000), 16);
    EXPECT_EQ(ini.ReadInteger("main", "hex", 0), 32);
    // A boolean is read as a number: a word gives the default.
    EXPECT_FALSE(ini.ReadBool("MAIN", "Flag", false));
    EXPECT_TRUE(ini.ReadBool("MAIN", "Flag", true));
    EXPECT_EQ(ini.ReadInteger("MAIN", "Missing", 3000), 3000);
    EXPECT_EQ(ini.ReadString("Missing", "Server", "127.0.0.1"), "127.0.0.1");
}

TEST(IniFile, AMissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    // The file is never created, and the constructor must accept that.
    const TIniFile ini(QDir(dir.path()).filePath("none.ini"));
    EXPECT_FALSE(ini.SectionExists("MAIN"));
    EXPECT_EQ(ini.ReadInteger("MAIN", "SplashTime", 3000), 3000);
    EXPECT_TRUE(ini.ReadBool("MAIN", "Flag", true));
}
