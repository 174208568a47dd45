/*
 * Turns the open tournament into a folder of static HTML pages with one index, using choices made
 * in a dialog. Execute copies the picture, adapts the style sheet to the chosen colours and then
 * calls GeneratePages. That builds the index while the Write methods save the pages for draws,
 * orders of play and days, each named by its database ID so that link and file name agree. A
 * failed step throws, and Execute shows the message and keeps the dialog open. Which pages and
 * parts appear depends on the edition and on the chosen day limit.
 */
#include "network/ui/MaakHTML.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "database/DrawSheets.h"
#include "foundation/Archive.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/ColorChooser.h"
#include "platform/ui/FileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#define S QStringLiteral

namespace {

// The pieces only form a valid page in order: MetaStart opens the head, with AttributeEnd closing
// its tag, BodyStart ends the head and opens the body, and EndLine closes the page. Style sheet
// link and title must therefore be added before BodyStart.
const QString MetaStart = S("<HTML><HEAD><meta name=\"club\" content=\"");
const QString AttributeEnd = S("\">");
const QString BodyStart = S("</HEAD><BODY>");
const QString EndLine = S("</BODY></HTML>");
const QString LinkStart = S("<A HREF=\"");
const QString LinkFileEnd = S(".html\">");
const QString LinkEnd = S("</A><BR>");
// Opens the row and its first cell. The separator ends one cell and starts the next, so the caller
// still has to close the last cell and the row.
const QString HeaderCellStart = S("<TR><TH Align=\"Left\" BgColor=\"bbddff\">");
const QString HeaderCellSeparator = S("</TH><TH Align=\"Left\" BgColor=\"bbddff\">");

// No limit: the draws show every scheduled match.
const TDateTime NoDateLimit = EncodeDate(2500, 1, 1);
// Positions in cbDays. From 2 on, an item stands for tournament day index minus 2, so item 2 is
// the first day. A new fixed item would shift that offset, which GeneratePages and WriteDrawPage
// use.
constexpr int DaysAll = 0;
constexpr int DaysNone = 1;

QString Html(const QString& text)
{
    // Qt's escaping covers double quotes as well as angle brackets and ampersands, so the result
    // also fits inside a quoted attribute, as MetaLine needs.
    return text.toHtmlEscaped();
}

QString TournamentName(const TTournament& t)
{
    return t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
}

bool PageDay(TDateTime a, TDateTime b)
{
    // The whole part of a TDateTime is the day and the fraction the time: 45000.25 and 45000.75
    // both give 45000 and are the same day, while 45001.0 is the next.
    return std::floor(a) == std::floor(b);
}

void Save(const TStringList& page, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(S("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    // Pages are written as UTF-8. Comparing the byte count catches a write that stopped short, for
    // instance on a full disk, which would otherwise leave half a page unnoticed.
    const QByteArray bytes = page.Text().toUtf8();
    if (file.write(bytes) != bytes.size())
        throw Exception(S("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// The draw views of the draw, each with its scheduled-match display set for the page.
std::vector<TOrvaneDraw*> SheetsOf(TDraw& draw)
{
    // Views of other classes are passed over, so a draw without a view of this class gets a page
    // with headings but no draw. The list owns none of the views.
    std::vector<TOrvaneDraw*> sheets;
    for (const auto& view : DrawSheets(draw))
        if (auto* sheet = dynamic_cast<TOrvaneDraw*>(view.get()))
            sheets.push_back(sheet);
    return sheets;
}

} // namespace

// Decides more than the look of the dialog. In these editions Execute also writes the logo, the
// draw and order of play pages get a header in place of the web link, scheduled matches are kept
// out of the draws, and the index has no match overview.
bool TfrmMaakHTML::FederationPages()
{
    return IsQVFEdition(Edition());
}

TfrmMaakHTML::TfrmMaakHTML(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmMaakHTML"));
    setWindowTitle(S("Generate HTML"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(S("PageControl1"));
    layout->addWidget(FPages);
    auto* general = new QWidget;
    general->setObjectName(S("tsGeneral"));
    auto* grid = new QGridLayout(general);

    auto* pictureLabel = new QLabel(S("Picture:"), general);
    grid->addWidget(pictureLabel, 0, 0);
    edtBackground = new QLineEdit(general);
    edtBackground->setObjectName(S("edtBackground"));
    grid->addWidget(edtBackground, 0, 1);
    btnBackground = new QPushButton(S("Browse"), general);
    btnBackground->setObjectName(S("btnBackground"));
    grid->addWidget(btnBackground, 0, 2);
    auto* textLabel = new QLabel(S("Text color:"), general);
    grid->addWidget(textLabel, 1, 0);
    shpTXTColor = new QPushButton(general);
    shpTXTColor->setObjectName(S("shpTXTColor"));
    grid->addWidget(shpTXTColor, 1, 1);
    auto* backLabel = new QLabel(S("Background color:"), general);
    grid->addWidget(backLabel, 2, 0);
    shpBGColor = new QPushButton(general);
    shpBGColor->setObjectName(S("shpBGColor"));
    grid->addWidget(shpBGColor, 2, 1);
    grid->addWidget(new QLabel(S("Folder:"), general), 3, 0);
    edtFolder = new QLineEdit(general);
    edtFolder->setObjectName(S("edtFolder"));
    grid->addWidget(edtFolder, 3, 1);
    btnFolder = new QPushButton(S("Browse"), general);
    btnFolder->setObjectName(S("btnFolder"));
    grid->addWidget(btnFolder, 3, 2);
    auto* daysLabel = new QLabel(S("Show scheduled matches:"), general);
    grid->addWidget(daysLabel, 4, 0);
    cbDays = new QComboBox(general);
    cbDays->setObjectName(S("cbDays"));
    grid->addWidget(cbDays, 4, 1);
    grid->setRowStretch(5, 1);
    FPages->addTab(general, S("General"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(S("OK"), this);
    btnOK->setObjectName(S("btnOK"));
    btnCancel = new QPushButton(S("Cancel"), this);
    btnCancel->setObjectName(S("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    Paint(shpTXTColor, FTextColour);
    Paint(shpBGColor, FBackColour);
    // The federation editions keep their own look: no picture, colours or days to choose.
    const bool federation = FederationPages();
    for (QWidget* w : std::initializer_list<QWidget*>{pictureLabel, edtBackground, btnBackground, textLabel,
                                                      shpTXTColor, backLabel, shpBGColor, daysLabel, cbDays})
        w->setVisible(!federation);

    connect(btnBackground, &QPushButton::clicked, this, [this] {
        const QString file = FileChooser().OpenFileName(
            this, S("Achtergrond"), edtBackground->text(),
            S("All (*.gif *.jpg *.jpeg);;GIF Image (*.gif);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
        if (!file.isEmpty())
            edtBackground->setText(file);
    });
    connect(edtBackground, &QLineEdit::editingFinished, this, [this] {
        // This only warns; the text stays in the box. Execute tests the file again and then copies
        // nothing.
        if (!edtBackground->text().isEmpty() && !QFileInfo::exists(edtBackground->text()))
            ShowError(S("File not found!"));
    });
    connect(shpTXTColor, &QPushButton::clicked, this, [this] { ChooseColour(shpTXTColor); });
    connect(shpBGColor, &QPushButton::clicked, this, [this] { ChooseColour(shpBGColor); });
    connect(btnFolder, &QPushButton::clicked, this, [this] {
        const QString folder = FileChooser().FolderName(this, S("Caption"), edtFolder->text());
        if (!folder.isEmpty())
            edtFolder->setText(folder);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // A failed run keeps the dialog open, so the choices can be corrected and tried again.
        if (Execute())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FPages->setCurrentIndex(0);
    try {
        edtFolder->setText(ReadSettingMemoString(S("HTMLFolder")));
    } catch (const Exception&) {
        // Without an open file the folder box starts empty.
    }
    cbDays->addItem(S("All"));
    cbDays->addItem(S("None"));
    // One item for each day, in the order of TournamentDays, because the item's position is later
    // turned back into a day index. Without an open tournament only the two fixed items are there.
    if (const TTournament* t = ::Tournament)
        for (const TTournamentDay* day : *t->TournamentDays)
            cbDays->addItem(S("Until ") + FormatDateTime(S("ddd ddddd"), day->FDate));
    cbDays->setCurrentIndex(DaysAll);
}

void TfrmMaakHTML::done(int result)
{
    // The folder is kept whichever button closed the dialog.
    try {
        WriteSettingMemoString(S("HTMLFolder"), edtFolder->text());
    } catch (const Exception&) {
    }
    QDialog::done(result);
}

void TfrmMaakHTML::Paint(QPushButton* swatch, const QColor& colour)
{
    // The colour is kept as a property too, so it can be read from the button without parsing its
    // style sheet.
    swatch->setProperty("colour", colour);
    swatch->setStyleSheet(S("background-color: %1;").arg(colour.name()));
}

void TfrmMaakHTML::ChooseColour(QPushButton* swatch)
{
    // The chooser works on a copy, so cancelling leaves both the stored colour and the button
    // unchanged.
    QColor colour = swatch == shpTXTColor ? FTextColour : FBackColour;
    if (!ColorChooser().ChooseColor(this, colour))
        return;
    (swatch == shpTXTColor ? FTextColour : FBackColour) = colour;
    Paint(swatch, colour);
}

bool TfrmMaakHTML::Execute()
{
    const QString folder = WithSeparator(edtFolder->text());
    // The box gets the completed path back, and done() then stores it in that form: "C:/site"
    // becomes "C:/site/".
    edtFolder->setText(folder);
    try {
        QDir().mkpath(folder);
        const QString picture = edtBackground->text();
        BGFileName = QFileInfo(picture).fileName();
        if (!picture.isEmpty() && QFileInfo::exists(picture)) {
            const QString target = (folder + BGFileName).toLower();
            QFile::remove(target);
            QFile::copy(picture, target);
        }
        const auto hex = [](const QColor& c) {
            // Two digits for each part, padded with a zero, as a style sheet colour needs: red
            // 255, green 128 and blue 9 give "#ff8009".
            return QString::asprintf("#%.2x%.2x%.2x", c.red(), c.green(), c.blue());
        };
        BGColor = hex(FBackColour);
        TXTColor = hex(FTextColour);

        TMemoryStream css;
        // The sheet comes from the program's own archive on every run, so the replacements below
        // start from the original lines and not from an earlier result.
        if (!ExtractFromSystemArchive(S("zj.css"), css))
            throw Exception(S("zj.css is missing from the system archive."));
        if (FederationPages()) {
            TMemoryStream logo;
            if (!ExtractFromSystemArchive(S("logo\\qvf_logo.gif"), logo))
                throw Exception(S("logo\\qvf_logo.gif is missing from the system archive."));
            QFile file(folder + S("qvf_logo.gif"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(logo.Data()) != logo.Data().size())
                throw Exception(S("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(file.fileName())));
        }
        TStringList sheet;
        sheet.SetText(QString::fromUtf8(css.Data()));
        // Replaces whole lines, found by their lower-case beginning including the tab and the
        // blank before the colon; a line written in another way stays as it is. Because the tab
        // counts, a background-color line isn't taken for a color line. With text colour #ff8009,
        // a matching line becomes "color : #ff8009;". Backgrounds marked transparent are kept, or
        // they would be painted over with the page colour.
        for (int i = 0; i < sheet.Count(); ++i) {
            const QString lower = sheet.Strings(i).toLower();
            if (lower.startsWith(S("\tcolor :")))
                sheet.SetString(i, S("\tcolor : %1;").arg(TXTColor));
            else if (lower.startsWith(S("\tbackground-image :")))
                sheet.SetString(i, S("\tbackground-image : url(%1);").arg(BGFileName));
            else if (lower.startsWith(S("\tbackground-color :")) && !lower.contains(S("transparent")))
                sheet.SetString(i, S("\tbackground-color : %1;").arg(BGColor));
        }
        Save(sheet, folder + S("zj.css"));
        // Set before GeneratePages, since every page puts this link in its head. The address is
        // relative, so the folder can be moved or uploaded as a whole.
        CssLink = S("<link rel=\"stylesheet\" type=\"text/css\" href=\"zj.css\">");
        GeneratePages(folder);
    } catch (const Exception& error) {
        // Files written before the failure stay in the folder; nothing is rolled back.
        ShowError(error.Message());
        return false;
    }
    ShowInformation(S("The HTML files can be found in %1").arg(QDir::toNativeSeparators(folder)));
    Opener().OpenUrl(QUrl::fromLocalFile(folder + S("index.html")));
    return true;
}

QString TfrmMaakHTML::MetaLine() const
{
    return MetaStart + Html(::Tournament ? ::Tournament->ClubName : QString()) + AttributeEnd;
}

QString TfrmMaakHTML::WebLink(bool centred) const
{
    const QString site = Html(::Tournament ? ::Tournament->FWebsite : QString());
    const QString text = S("Tournament Online") + S(" - ") + Html(ApplicationTitle());
    return centred
               ? S("<P><CENTER><a href=\"http://") + site + S("\" target=\"_blank\">") + text + S("</a></CENTER></P>")
               : S("<P><a href=\"http://") + site + S("\" target=\"_blank\">") + text + S("</a></P>");
}

void TfrmMaakHTML::AddPageHeader(TStringList& page) const
{
    if (!FederationPages())
        return;
    // Relies on an open tournament, which GeneratePages has checked before any page is written.
    // The information record may still be missing; name and circuit are then empty.
    const TTournament& t = *::Tournament;
    const TTournamentInformation* info = t.TournamentInformation;
    page.Add(S("<DIV ID=\"header\">"));
    page.Add(S("<TABLE><TBODY>"));
    page.Add(S("<TR><TD>"));
    page.Add(S("<H1 align=\"\">"));
    page.Add(Html(TournamentName(t)));
    page.Add(S("</H1>"));
    page.Add(S("<p>"));
    page.Add(Html(info ? info->FCircuit : QString()));
    page.Add(S("<br>"));
    page.Add(S("Week of ") + FormatDateTime(S("dd mmm yyyy"), t.FWeekOf));
    page.Add(S("<br>"));
    page.Add(Html(t.FLocation));
    page.Add(S("</p>"));
    page.Add(S("</TD>"));
    // Refers to the logo that Execute puts in the folder for the same editions.
    page.Add(S("<TD><img src=\"qvf_logo.gif\"/></TD>"));
    page.Add(S("</TR></table>"));
    page.Add(S("</DIV>"));
}

void TfrmMaakHTML::GeneratePages(const QString& folderText)
{
    // A blank folder or no open tournament ends the work quietly, without a message. Past this
    // point the Write methods use ::Tournament without testing it again.
    if (folderText.trimmed().isEmpty() || !::Tournament)
        return;
    const QString folder = WithSeparator(folderText.trimmed());
    if (!QDir().mkpath(folder))
        throw Exception(S("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    const TTournament& t = *::Tournament;
    const bool federation = FederationPages();
    const int days = cbDays->currentIndex();

    TStringList index;
    index.Add(MetaLine());
    index.Add(CssLink);
    index.Add(BodyStart);
    index.Add(S("<H1>%1</H1>").arg(Html(TournamentName(t))));
    index.Add(S("<hr><H1> ") + S("Draws") + S(" </H1>"));
    index.Add(S("<Table>"));
    index.Add(HeaderCellStart + S("Event") + HeaderCellSeparator + S("Name") + HeaderCellSeparator + S("Size") +
              HeaderCellSeparator + S("Type") + S("</TH></TR>"));
    // Draws are reached through their events, so the table is grouped by event. Each call adds a
    // row to the index and saves that draw's own page.
    for (const TEvent* event : *t.Events)
        for (TDraw* draw : *event->FDraws)
            WriteDrawPage(index, draw, folder);
    index.Add(S("</Table>"));
    index.Add(S("<HR>"));

    // Stays at the far limit for "All". With item 3 chosen, days - 2 is 1 and the second day
    // becomes the limit. The count is tested because the box was filled when the dialog opened and
    // the list may have become shorter since.
    TDateTime until = NoDateLimit;
    if (days >= 2 && days - 2 < t.TournamentDays->Count())
        until = t.TournamentDays->GetItem(days - 2)->FDate;
    // The federation editions hide the days box, which starts at "All", so their order of play
    // covers every day. "None" leaves out the whole section, heading included.
    if (UsesOrderOfPlay && days != DaysNone) {
        index.Add(S("<H1> ") + S("Order of play") + S(" </H1>"));
        for (const TTournamentDay* day : *t.TournamentDays) {
            // Compares whole days, so the chosen day itself is still included whatever time either
            // value carries.
            if (std::floor(day->FDate) > std::floor(until))
                continue;
            for (TOrderOfPlay* oop : *t.OrderOfPlays)
                if (oop->FTournamentDay == day) {
                    // The ID here must match the file name built in WriteOrderOfPlayPage: order of
                    // play 5 is linked as oop5.html and saved under that name. A day with several
                    // orders of play gets a link for each.
                    index.Add(LinkStart + S("oop") + QString::number(oop->FID) + LinkFileEnd +
                              FormatDateTime(S("dddd dd mmm yyyy"), day->FDate) + LinkEnd);
                    WriteOrderOfPlayPage(oop, folder);
                }
        }
    }
    if (!federation && days != DaysNone) {
        index.Add(S("<H1> ") + S("Match Overview") + S(" </H1>"));
        for (int d = 0; d < t.TournamentDays->Count(); ++d) {
            const TTournamentDay* day = t.TournamentDays->GetItem(d);
            if (std::floor(day->FDate) > std::floor(until))
                continue;
            index.Add(LinkStart + S("day") + QString::number(day->FID) + LinkFileEnd + DateToDisplayText(day->FDate) +
                      LinkEnd);
            // Takes the day's position in the list, while the link above uses its database ID, as
            // the file name does.
            WriteDayPage(d, folder);
        }
    }
    index.Add(EndLine);
    // The index is saved last, once every page it links to exists. If one of them fails, the
    // exception leaves before this line and an index from an earlier run is not touched.
    Save(index, folder + S("index.html"));
}

void TfrmMaakHTML::WriteDrawPage(TStringList& index, TDraw* draw, const QString& folder)
{
    const TTournament& t = *::Tournament;
    const bool federation = FederationPages();
    // The arg calls at the end apply only to the last literal, because they bind before the plus
    // signs. Its %1 is therefore the draw ID, while the %1 in the first literal has already been
    // filled with the event name.
    index.Add(S("<TR><TD>%1</TD><TD><A HREF=\"").arg(Html(draw->FEvent ? draw->FEvent->FullName() : QString())) +
              S("draw") +
              S("%1.html\">%2</A></TD><TD Align=\"Center\">%3</TD><TD>%4</TD></TR>")
                  .arg(draw->FID)
                  .arg(Html(draw->FName))
                  .arg(draw->FDrawSize)
                  .arg(Html(DrawTypeName(draw->FDrawType))));

    TStringList page;
    page.Add(MetaLine());
    page.Add(CssLink);
    page.Add(S("<title>") + Html(TournamentName(t)) + S(" ") + Html(draw->FName) + S("</title>"));
    page.Add(BodyStart);
    AddPageHeader(page);
    page.Add(S("<CENTER><H1>%1</H1><CENTER>").arg(Html(TournamentName(t))));
    page.Add(S("<CENTER><H1>") + Html(draw->FName) + S("</H1></CENTER>"));
    if (!federation)
        page.Add(WebLink(true));
    const int days = cbDays->currentIndex();
    const std::vector<TOrvaneDraw*> sheets = SheetsOf(*draw);
    for (TOrvaneDraw* sheet : sheets) {
        // Three cases: no scheduled matches at all, all of them, or those up to a chosen day. The
        // last case sets only the date and counts on the flag still being true, which is how the
        // loop after this one leaves it. The date is looked up here again because these are
        // settings of each view.
        if (federation || days == DaysNone) {
            sheet->FPrintScheduledMatches = false;
        } else if (days == DaysAll) {
            sheet->FPrintScheduledMatches = true;
            sheet->FPrintScheduledDate = NoDateLimit;
        } else if (days - 2 < t.TournamentDays->Count()) {
            sheet->FPrintScheduledDate = t.TournamentDays->GetItem(days - 2)->FDate;
        }
        // The views add their HTML to the same page one after another, so a draw with several
        // views still has one file.
        sheet->AsHTML(&page);
    }
    // The views on the screen show every scheduled match again.
    for (TOrvaneDraw* sheet : sheets) {
        sheet->FPrintScheduledMatches = true;
        sheet->FPrintScheduledDate = NoDateLimit;
    }
    page.Add(EndLine);
    Save(page, folder + S("draw") + QString::number(draw->FID) + S(".html"));
}

void TfrmMaakHTML::WriteOrderOfPlayPage(TOrderOfPlay* oop, const QString& folder)
{
    TStringList page;
    page.Add(MetaLine());
    page.Add(CssLink);
    page.Add(BodyStart);
    AddPageHeader(page);
    page.Add(S("<DIV ID=\"oop\">"));
    // GeneratePages passes only orders of play that belong to a day, so the date 0 is just a guard
    // against a null pointer for other callers.
    page.Add(S("<H1>") + S("Order of play") + S(" ") +
             FormatDateTime(S("dddd dd mmm yyyy"), oop->FTournamentDay ? oop->FTournamentDay->FDate : 0) + S("</H1>"));
    if (!FederationPages())
        page.Add(WebLink(false));
    oop->AsHTML(&page);
    page.Add(S("</DIV>"));
    page.Add(EndLine);
    Save(page, folder + S("oop") + QString::number(oop->FID) + S(".html"));
}

void TfrmMaakHTML::WriteDayPage(int dayIndex, const QString& folder)
{
    const TTournament& t = *::Tournament;
    const TTournamentDay* day = t.TournamentDays->GetItem(dayIndex);
    // Collects the day's matches from both lists, so the overview shows played and coming matches
    // together. They are sorted after both loops, because the finished ones are simply appended
    // behind the scheduled ones.
    TMatchList matches;
    for (TMatch* m : *t.ScheduledMatches)
        if (PageDay(m->FPlayTime, day->FDate))
            matches.Add(m);
    for (TMatch* m : *t.FinishedMatches)
        if (PageDay(m->FPlayTime, day->FDate))
            matches.Add(m);
    matches.SortTime();
    TStringList page;
    page.Add(MetaLine());
    page.Add(CssLink);
    page.Add(BodyStart);
    // This page gets neither the federation header nor the web link: GeneratePages calls it only
    // outside the federation editions.
    page.Add(S("<CENTER><H1> ") + S("Match Overview") + S(" ") + DateToDisplayText(day->FDate) + S("</H1></CENTER>"));
    matches.AsHTML(page);
    page.Add(EndLine);
    Save(page, folder + S("day") + QString::number(day->FID) + S(".html"));
}
