/*
 * Builds a modal dialog whose tree shows whether the database engine and the folders meet the
 * program's needs, followed by plain facts about the machine. The constructor lays out an empty
 * tree and a Close button; AnalyzeSystem clears and fills the tree from a TSystemAnalyzer, so it
 * has to run before the window is shown, as ShowSystemInfo does. The nodes are made by AddNode,
 * which stores an entry number in the item's data, and the double click handler reads that number
 * back to decide whether a web page is opened.
 */
#include "foundation/FSystemInfo.h"

#include "foundation/SystemAnalyzer.h"
#include "platform/system/Opener.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Compaction writes a copy with VACUUM INTO, which the engine has from this version on.
const TFileVersion MinimumSQLite{3, 27, 0, 0};
// FAQ entries on the website behind the link lines.
constexpr int FaqDatabaseEngine = 16;
constexpr int FaqDataFolders = 22;

QString MegaBytes(qint64 bytes)
{
    // A negative count gives "?". Otherwise the shift divides by 1,048,576 and drops the
    // remainder: 5,767,168 bytes (5.5 MB) read "5 MB", and less than 1 MB reads "0 MB".
    return bytes < 0 ? QStringLiteral("?") : QString::number(bytes >> 20) + " MB";
}
} // namespace

TFormSystemInfo::TFormSystemInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSystemInfo"));
    setWindowTitle(QStringLiteral("System Info"));
    resize(520, 420);

    // The tree and the button have this dialog as parent, so Qt deletes them with it.
    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("tvMain"));
    FTree->setHeaderHidden(true);
    FTree->setColumnCount(1);
    FTree->header()->setStretchLastSection(true);
    connect(FTree, &QTreeWidget::itemDoubleClicked, this, [this] { tvMainDblClick(); });

    FClose = new QPushButton(QStringLiteral("Close"), this);
    FClose->setObjectName(QStringLiteral("btnOK"));
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTree);
    layout->addLayout(bottom);
}

QString TFormSystemInfo::FaqAddress(int entry)
{
    return QStringLiteral("https://www.orvanelumetry.com/products/zj/faq.asp?id=%1").arg(entry);
}

// A null parent makes a top-level node. The image number indexes the picture array unchecked, so
// it must be 0 to 2 and the array must keep the order of imgMet, imgLink and imgNotMet. Entry 0
// marks a node without a link.
QTreeWidgetItem* TFormSystemInfo::AddNode(QTreeWidgetItem* parent, const QString& text, int image, int entry)
{
    // ilTasks: the picture of each image number.
    static const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DialogApplyButton, QStyle::SP_ArrowRight,
                                                     QStyle::SP_MessageBoxCritical};
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
    item->setText(0, text);
    item->setIcon(0, style()->standardIcon(pixmaps[image]));
    item->setData(0, ImageRole, image);
    item->setData(0, EntryRole, entry);
    // Top-level nodes in bold, all others regular.
    QFont font = item->font(0);
    font.setBold(parent == nullptr);
    item->setFont(0, font);
    return item;
}

QTreeWidgetItem* TFormSystemInfo::AddRequirementNode(const QString& text, bool met)
{
    QTreeWidgetItem* node = AddNode(nullptr, text, met ? imgMet : imgNotMet, 0);
    return node;
}

void TFormSystemInfo::AddInfoLine(QTreeWidgetItem* node, const QString& text)
{
    AddNode(node, text, imgMet, 0);
}

void TFormSystemInfo::AddLinkLine(QTreeWidgetItem* node, const QString& text, int entry)
{
    AddNode(node, text, imgLink, entry);
}

bool TFormSystemInfo::AnalyzeSystem()
{
    const TSystemAnalyzer analyzer;
    return AnalyzeSystem(analyzer);
}

bool TFormSystemInfo::AnalyzeSystem(const TSystemAnalyzer& a)
{
    // Clearing deletes the items of an earlier run, so a repeated analysis does not double the
    // nodes; item pointers kept from before are invalid afterwards.
    FTree->clear();
    const QString link = QStringLiteral("Double click here to visit the website for more information.");

    // The database engine of the tournament file and the player database.
    const bool dbMet = VersionAtLeast(a.SQLiteVersion(), MinimumSQLite);
    QTreeWidgetItem* db = AddRequirementNode(QStringLiteral("SQLite Database Engine"), dbMet);
    if (!a.SQLiteVersionString().isEmpty())
        AddInfoLine(db, QStringLiteral("Installed version") + QStringLiteral(": ") + a.SQLiteVersionString());
    AddInfoLine(db, QStringLiteral("The database engine is required to run this software."));
    AddLinkLine(db, link, FaqDatabaseEngine);
    // A requirement that is not met is unfolded so that its details show at once; one that is met
    // stays folded.
    db->setExpanded(!dbMet);

    // The program writes its player database, logs and temporary files; it only reads its own folder.
    bool foldersMet = true;
    // The folder to skip is recognised by its exact name text, so that text must match the
    // analyzer's. One other folder that is not writable makes the result false for good.
    for (const TFolderInfo& f : a.Folders())
        if (f.Name != QLatin1String("Program folder"))
            foldersMet = foldersMet && f.Writable;
    QTreeWidgetItem* folders = AddRequirementNode(QStringLiteral("Data Folders"), foldersMet);
    for (const TFolderInfo& f : a.Folders()) {
        // Writable has two readings here: for an existing folder that files can be written, for an
        // absent one that it can be created.
        const QString state = f.Exists ? (f.Writable ? QStringLiteral("writable") : QStringLiteral("read-only"))
                                       : (f.Writable ? QStringLiteral("not yet created, can be created")
                                                     : QStringLiteral("cannot be created"));
        // The three texts go into one arg call, which replaces them in a single pass, so a "%1"
        // inside a path is left as it is.
        AddInfoLine(folders, QStringLiteral("%1: %2 (%3)").arg(f.Name, f.Path, state));
        AddInfoLine(folders,
                    QStringLiteral("Free disk space: %1 of %2").arg(MegaBytes(f.FreeBytes), MegaBytes(f.TotalBytes)));
    }
    AddInfoLine(folders, QStringLiteral("The data folder and the temporary folder must be writable."));
    AddLinkLine(folders, link, FaqDataFolders);
    folders->setExpanded(!foldersMet);

    // This node and the libraries node are information only: they carry the "met" image whatever
    // the values are and have no part in the result.
    QTreeWidgetItem* os = AddNode(nullptr, QStringLiteral("Operating System"), imgMet, 0);
    AddInfoLine(os, a.WindowsVersionString());
    AddInfoLine(os, QStringLiteral("Colour depth: %1 bits per pixel").arg(a.BitsPerPixel()));
    AddInfoLine(os, QStringLiteral("Physical memory: %1 MB, free %2 MB")
                        .arg(a.TotalPhysicalMemoryStringMB(), a.FreePhysicalMemoryStringMB()));

    QTreeWidgetItem* libs = AddNode(nullptr, QStringLiteral("Libraries"), imgMet, 0);
    AddInfoLine(libs, QStringLiteral("Qt ") + a.QtVersionString());
    AddInfoLine(libs, QStringLiteral("SQLite ") + a.SQLiteVersionString());
    AddInfoLine(libs, QStringLiteral("zlib ") + a.ZLibVersionString());
    AddInfoLine(libs, QStringLiteral("libcurl ") + a.CurlVersionString());
    AddInfoLine(libs, QStringLiteral("OpenSSL ") + a.OpenSSLVersionString());

    FTree->scrollToItem(FTree->topLevelItem(0));
    return dbMet && foldersMet;
}

void TFormSystemInfo::tvMainDblClick()
{
    const QTreeWidgetItem* item = FTree->currentItem();
    if (!item)
        return;
    // Headings and information lines hold entry 0, so a double click on them opens nothing.
    const int entry = item->data(0, EntryRole).toInt();
    if (entry > 0)
        Opener().OpenUrl(QUrl(FaqAddress(entry)));
}

void ShowSystemInfo(QWidget* owner)
{
    TFormSystemInfo form(owner);
    // The result is not needed here, since the tree itself shows which requirement failed. The
    // call comes before exec, which blocks until the window is closed.
    form.AnalyzeSystem();
    form.exec();
}
