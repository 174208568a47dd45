/*
 * Shows a dialog that reads a spreadsheet workbook and hands its first sheet to the tournament
 * import. The work runs in two steps that share FWorkbook: the Excel button chooses a file and
 * reads it in, and the Import button later passes sheet 0 on. Read errors and the lines of the
 * import end up in Memo1, and both steps drive ProgressBar1. The category grid is filled by a
 * button of its own and feeds nothing into the import.
 */
#include "exchange/ui/setup/OnlineCompetition.h"

#include "exchange/imports/setup/OnlineCompetition.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsReader.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// A QPushButton inside a QDialog is auto-default unless told otherwise, so without
// setAutoDefault(false) pressing Enter in the year box could set off one of these buttons. The
// owner is the Qt parent and deletes the button.
QPushButton* CompetitionButton(QWidget* owner, const char* name, const char* caption)
{
    auto* b = new QPushButton(QLatin1String(caption), owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TfrmImportOnlineCompetitie::TfrmImportOnlineCompetitie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportOnlineCompetitie"));
    setWindowTitle(QStringLiteral("Import Online Competitie"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lvTournament = new QTreeWidget(this);
    lvTournament->setObjectName(QStringLiteral("lvTournament"));
    lvTournament->setHeaderHidden(true);
    edtYear = new QSpinBox(this);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setRange(2009, 2015);
    edtYear->setValue(2013);
    btnRefresh = CompetitionButton(this, "btnRefresh", "Refresh");
    lblEvents = new QLabel(this);
    lblEvents->setObjectName(QStringLiteral("lblEvents"));
    lblMatches = new QLabel(this);
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    btnExcel = CompetitionButton(this, "btnExcel", "Excel");
    Button1 = CompetitionButton(this, "Button1", "Import");
    Button2 = CompetitionButton(this, "Button2", "Button2");
    for (QWidget* w : {static_cast<QWidget*>(edtYear), static_cast<QWidget*>(btnRefresh),
                       static_cast<QWidget*>(btnExcel), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(lblEvents), static_cast<QWidget*>(lblMatches)})
        top->addWidget(w);
    top->addStretch();
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(lvTournament);
    // The category grid: marks per line and category, which the import does not look at.
    lvEvent = new QTableWidget(0, 7, this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    // Seven labels for the seven columns: the line number comes first, then the six categories
    // that Button2Click writes into columns 1 to 6.
    lvEvent->setHorizontalHeaderLabels(
        {QStringLiteral("Categorie"), QString(), QString(), QString(), QString(), QString(), QString()});
    lvEvent->verticalHeader()->hide();
    middle->addWidget(lvEvent, 1);
    layout->addLayout(middle, 1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(ProgressBar1);

    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcelClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(760, 560);
}

// Defaulted here rather than in the header because FWorkbook is a unique_ptr to a type the header
// merely declares; deleting it needs the complete TWorkbook.
TfrmImportOnlineCompetitie::~TfrmImportOnlineCompetitie() = default;

void TfrmImportOnlineCompetitie::Log(const QString& line)
{
    Memo1->appendPlainText(line);
}

void TfrmImportOnlineCompetitie::btnExcelClick()
{
    const QString file =
        FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                   QStringLiteral("All files (*.xls *.xlsx *.zj);;Excel files (*.xls *.xlsx)"));
    if (!file.isEmpty())
        ReadWorkbook(file);
}

bool TfrmImportOnlineCompetitie::ReadWorkbook(const QString& fileName)
{
    SetScreenCursor(Qt::WaitCursor);
    ProgressBar1->SetMax(100);
    bool read = false;
    try {
        // The leading :: picks the free function; without it the name would find this method,
        // which takes a file name too but returns a bool.
        FWorkbook = std::make_unique<TWorkbook>(::ReadWorkbook(fileName));
        read = true;
    } catch (const std::exception& e) {
        // A failed read also drops the workbook of an earlier one, so a later Import cannot
        // quietly take the previous file.
        FWorkbook.reset();
        Log(QString::fromUtf8(e.what()));
    }
    ProgressBar1->SetPosition(100);
    SetScreenCursor(Qt::ArrowCursor);
    Log(QStringLiteral("reading file..."));
    return read;
}

void TfrmImportOnlineCompetitie::Button1Click()
{
    Log(QStringLiteral("importing tournament"));
    // Used when no workbook is loaded or it has no sheets, so the import still runs, on an empty
    // sheet. It has to outlive the reference below.
    const TSheet empty(QStringLiteral("Sheet1"));
    const TSheet& sheet = FWorkbook && FWorkbook->SheetCount() > 0 ? FWorkbook->Sheet(0) : empty;
    TOnlineCompetitionImport import;
    import.OnLog = [this](const QString& line) { Log(line);
};
import.OnProgress = [this](int row, int last) { ProgressBar1->SetMax(last);
ProgressBar1->SetPosition(row);
}
;
import.Import(sheet);
}

void TfrmImportOnlineCompetitie::Button2Click()
{
    static const char* const categories[] = {"HE", "DE", "HD", "DD", "GD", "Alle"};
    // Clearing first makes a second press rebuild the 19 rows, 2 to 20, instead of adding 19 more.
    lvEvent->setRowCount(0);
    for (int line = 2; line <= 20; ++line) {
        const int row = lvEvent->rowCount();
        lvEvent->insertRow(row);
        lvEvent->setItem(row, 0, new QTableWidgetItem(QString::number(line)));
        for (int c = 0; c < 6; ++c) {
            auto* cell = new QTableWidgetItem(QLatin1String(categories[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            cell->setCheckState(Qt::Unchecked);
            // Column 0 holds the line number, so category c goes one to the right: c = 5, Alle,
            // lands in column 6, the last. The table takes ownership of the item.
            lvEvent->setItem(row, c + 1, cell);
        }
    }
}
