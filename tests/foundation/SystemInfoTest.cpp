/*
 * Checks how version texts are read and compared, what the analyzer reports about the running
 * machine, how a folder is probed, and how the window shows the findings. Library versions are
 * mostly compared with what the libraries themselves report, so the tests hold with other releases
 * of them. The window tests first run AnalyzeSystem(), which fills the tree, and then read it by
 * position: 0 is the database engine, 1 the data folders, 3 the libraries. Moving a group in the
 * window therefore breaks these tests.
 */
#include "foundation/FSystemInfo.h"
#include "foundation/SystemAnalyzer.h"
#include "platform/system/Folders.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScopedDataDir.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zlib.h>

// A part counts by its leading digits: 1w gives 1 and x gives 0. An empty part still takes its
// place, so x.7..3 becomes 0, 7, 0, 3. Missing parts are zero and a fifth is dropped.
TEST(SystemAnalyzer, VersionTexts)
{
    const struct {
        const char* Text;
        TFileVersion Version;
        const char* AsText;
    } cases[] = {
        {"6.1.7601.17514", {6, 1, 7601, 17514}, "6.1.7601.17514"},
        {"2.5", {2, 5, 0, 0}, "2.5.0.0"},
        {"3.40.1", {3, 40, 1, 0}, "3.40.1.0"},
        {"1.1.1w", {1, 1, 1, 0}, "1.1.1.0"},
        {"x.7..3", {0, 7, 0, 3}, "0.7.0.3"},
        {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
        {"", {0, 0, 0, 0}, "0.0.0.0"},
    };
    for (const auto& c : cases) {
        const TFileVersion v = VersionTextToFileVersion(c.Text);
        EXPECT_EQ(FileVersionToText(v), c.AsText) << c.Text;
        // Formatting the expected numbers directly keeps a parsing mistake and a formatting
        // mistake from hiding each other.
        EXPECT_EQ(FileVersionToText(c.Version), c.AsText);
    }
    EXPECT_TRUE(VersionAtLeast({3, 27, 0, 0}, {3, 27, 0, 0}));
    EXPECT_TRUE(VersionAtLeast({3, 40, 1, 0}, {3, 27, 0, 0}));
    // The first differing part decides: 26 is below 27, so the two nines after it do not help.
    EXPECT_FALSE(VersionAtLeast({3, 26, 9, 9}, {3, 27, 0, 0}));
    EXPECT_FALSE(VersionAtLeast({2, 99, 0, 0}, {3, 0, 0, 0}));
}

TEST(SystemAnalyzer, ReportsTheRealMachine)
{
    const TSystemAnalyzer a;
    EXPECT_FALSE(a.WindowsVersionString().isEmpty());
    EXPECT_EQ(a.QtVersionString(), qVersion());
    EXPECT_EQ(a.SQLiteVersionString(), sqlite3_libversion());
    EXPECT_EQ(a.ZLibVersionString(), zlibVersion());
    EXPECT_EQ(a.CurlVersionString(), curl_version_info(CURLVERSION_NOW)->version);
    EXPECT_FALSE(a.OpenSSLVersionString().isEmpty());
    for (const TFileVersion& v :
         {a.QtVersion(), a.SQLiteVersion(), a.ZLibVersion(), a.CurlVersion(), a.OpenSSLVersion()})
        EXPECT_FALSE(v.IsZero());
    // QT_VERSION_MAJOR comes from the headers at compile time, while qVersion() above names the
    // library loaded at run time.
    EXPECT_EQ(a.QtVersion().VersionHi, QT_VERSION_MAJOR);

    const quint64 total = a.TotalPhysicalMemory();
    // The cast makes the shift 64 bits wide; the bound is 67,108,864 bytes, or 64 MiB.
    EXPECT_GT(total, quint64(64) << 20);
    EXPECT_LE(a.FreePhysicalMemory(), total);
    // The shift drops a part of a mebibyte: 1,610,612,735 bytes, one short of 1536 MiB, show as
    // 1535.
    EXPECT_EQ(a.TotalPhysicalMemoryStringMB(), QString::number(total >> 20));

    ASSERT_EQ(a.Folders().size(), 3u);
    const TFolderInfo& data = a.Folders()[1];
    EXPECT_EQ(data.Path, CommonAppDataFolder());
    EXPECT_TRUE(data.Writable);
    EXPECT_GT(data.TotalBytes, 0);
    EXPECT_TRUE(a.Folders()[2].Exists);
    EXPECT_TRUE(a.Folders()[2].Writable);
}

TEST(SystemAnalyzer, FolderProbes)
{
    QTemporaryDir dir;
    const TFolderInfo missing = TSystemAnalyzer::InspectFolder("x", dir.filePath("a/b/c"));
    EXPECT_FALSE(missing.Exists);
    EXPECT_TRUE(missing.Writable);                  // it can be made
    EXPECT_FALSE(QFile::exists(dir.filePath("a"))); // but the probe makes nothing

    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The parent is a plain file, so no folder can be made below it, unlike the missing path
    // above.
    const TFolderInfo underFile = TSystemAnalyzer::InspectFolder("x", dir.filePath("plain/sub"));
    EXPECT_FALSE(underFile.Exists);
    EXPECT_FALSE(underFile.Writable);

    const TFolderInfo existing = TSystemAnalyzer::InspectFolder("x", dir.path());
    EXPECT_TRUE(existing.Exists);
    EXPECT_TRUE(existing.Writable);
    // The write probe may not leave a trial file behind, so plain is still the sole entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plain"});
}

namespace {
QStringList TopTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}
} // namespace

TEST(SystemInfoWindow, OpensWithRealValues)
{
    TFormSystemInfo form;
    EXPECT_TRUE(form.AnalyzeSystem());
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "System Info");
    const auto* close = form.findChild<QPushButton*>("btnOK");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    const QTreeWidget* tree = form.findChild<QTreeWidget*>("tvMain");
    ASSERT_EQ(tree, form.tvMain());

    EXPECT_EQ(TopTexts(tree), QStringList({"SQLite Database Engine", "Data Folders", "Operating System", "Libraries"}));
    const QTreeWidgetItem* db = tree->topLevelItem(0);
    EXPECT_EQ(db->data(0, TFormSystemInfo::ImageRole).toInt(), TFormSystemInfo::imgMet);
    EXPECT_FALSE(db->isExpanded());
    EXPECT_TRUE(db->font(0).bold());
    EXPECT_FALSE(db->child(0)->font(0).bold());
    EXPECT_EQ(ChildTexts(db), QStringList({"Installed version: " + QString(sqlite3_libversion()),
                                           "The database engine is required to run this software.",
                                           "Double click here to visit the website for more information."}));
    EXPECT_EQ(db->child(2)->data(0, TFormSystemInfo::ImageRole).toInt(), TFormSystemInfo::imgLink);
    EXPECT_TRUE(ChildTexts(tree->topLevelItem(1)).join('\n').contains(CommonAppDataFolder() + " ("));
    const QStringList libs = ChildTexts(tree->topLevelItem(3));
    EXPECT_TRUE(libs.contains("Qt " + QString(qVersion())));
    EXPECT_TRUE(libs.contains("zlib " + QString(zlibVersion())));
    form.close();
}

TEST(SystemInfoWindow, UnwritableDataFolderIsNotMetAndExpanded)
{
    TFormSystemInfo form;
    {
        // The inner scope ends the blocking straight after the analysis; the checks below read
        // what the tree has kept.
        ScopedBlockedDataDir blocked;
        EXPECT_FALSE(form.AnalyzeSystem());
    }
    const QTreeWidgetItem* folders = form.tvMain()->topLevelItem(1);
    EXPECT_EQ(folders->data(0, TFormSystemInfo::ImageRole).toInt(), TFormSystemInfo::imgNotMet);
    EXPECT_TRUE(folders->isExpanded());
    EXPECT_TRUE(ChildTexts(folders).join('\n').contains("(cannot be created)"));
}

TEST(SystemInfoWindow, OnlyLinkLinesOpenTheFaq)
{
    // Declared before the form so that it is destroyed after it.
    ScopedOpener opener;
    TFormSystemInfo form;
    form.AnalyzeSystem();
    QTreeWidget* tree = form.tvMain();
    QTreeWidgetItem* db = tree->topLevelItem(0);

    form.tvMainDblClick(); // nothing selected
    // tvMainDblClick() takes no item, so the test makes one current before the double click.
    tree->setCurrentItem(db);
    emit tree->itemDoubleClicked(db, 0);
    tree->setCurrentItem(db->child(0));
    form.tvMainDblClick();
    EXPECT_TRUE(opener->Urls.isEmpty());

    tree->setCurrentItem(db->child(2));
    emit tree->itemDoubleClicked(db->child(2), 0);
    // Exactly one address shows that the signal reaches the handler once and not twice.
    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(opener->Urls[0].path(), "/products/zj/faq.asp");
    EXPECT_EQ(opener->Urls[0].query(), "id=16");
    EXPECT_EQ(opener->Urls[0].toString(), TFormSystemInfo::FaqAddress(16));
}
