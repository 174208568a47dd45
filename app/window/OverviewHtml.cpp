// The start page of the overview as HTML text: the head with its style rules, the left column with the
// tasks, the program's version and the support paragraph, and the right column with the open tournament's
// data and pictures or, without a tournament, the recent files. Every name that goes into the page is
// escaped: a tournament, player or file name may hold "<" or "&".
#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "app/window/OverviewPage.h"
#include "platform/ui/ActionManager.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Replaces the angle brackets, the ampersand and the double quote, so the result also fits inside
// an attribute in double quotes, as in the logo's alt text. It must run just once for a text: a
// second pass would make the entities themselves visible on the page.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// AddStyle writes the rules in table order, and between selectors of equal weight the later rule
// wins. That is why "td" with its side padding has to come after "table, tr, td", which sets the
// padding to 0.
struct TStyleRule {
    const char* Selector;
    // nullptr here leaves the rule out on Vista and later. The two "h3" rows rely on this: each
    // system gets one of them, at the place in the order that suits it.
    const char* Vista;
    const char* Older; // nullptr: no such rule on older systems
};
// The header picture goes into the body's rule where "%1" stands.
const TStyleRule kStyleRules[] = {
    {"body",
     "font: normal 9pt \"Segoe UI\", sans-serif; background: #fff url(%1) top left no-repeat; margin: 0; padding: "
     "101px 0 0 0;",
     "font: normal 8pt Tahoma, Arial, Helvetica, sans-serif; background: #fff url(%1) top left no-repeat; margin: 0; "
     "padding: 101px 0 0 0;"},
    {"a", "color: #4c4c4c; text-decoration: underline;", "color: #4c4c4c; text-decoration: underline;"},
    {"a:hover", "color: #cf2014; text-decoration: underline;", "color: #cf2014; text-decoration: underline;"},
    {"h1, h2, h3", "margin: 0; padding: 0;", "margin: 0; padding: 0;"},
    {"p, table table", "margin: 6px 0 9px 0;", "margin: 6px 0 9px 0;"},
    {"h1", "font: bold 12pt \"Segoe UI\", sans-serif; margin: 0 0 0 14px; display: block; height: 36px;",
     "font: bold 14pt Tahoma, Arial, Helvetica, sans-serif; margin: 0 0 0 14px; display: block; height: 36px;"},
    {"h2", "font: normal 12pt \"Segoe UI\", sans-serif; margin: 0 0 0 0;",
     "font: bold 10pt Tahoma, Arial, Helvetica, sans-serif; margin: 0 0 0 0;"},
    // On older systems the h3 rule stands here, right after the h2 rule.
    {"h3", nullptr,
     "font: bold 10pt Tahoma, Arial, Helvetica, sans-serif; color: #cf2014; border-bottom: 1px solid #e5e5e5;"},
    {".filelist a",
     "font: normal 12pt \"Segoe UI\", sans-serif; margin: 0 0 0 0; padding: 0 0 0 0; line-height: 16pt; "
     "text-decoration: none;",
     "font: normal 12pt \"Segoe UI\", sans-serif; margin: 0 0 0 0; padding: 0 0 0 0; line-height: 16pt; "
     "text-decoration: none;"},
    {".filelist img", "margin: 4px 4px 0 0; padding: 0 0 0 0;", "margin: 4px 4px 0 0; padding: 0 0 0 0;"},
    {".filelist td", "padding: 6px 4px 6px 0; color: #888; white-space: nowrap; min-width: 32px;",
     "padding: 6px 4px 6px 0; color: #888; white-space: nowrap;"},
    {"td.filethumb", "width: 36px", nullptr},
    {"h3", "font: normal 12pt \"Segoe UI\", sans-serif; color: #cf2014; border-bottom: 1px solid #e5e5e5;", nullptr},
    {"table, tr, td",
     "font: normal 9pt \"Segoe UI\", sans-serif; padding: 0; margin: 0; border-collapse: collapse; vertical-align: "
     "top;",
     "font: normal 8pt Tahoma, Arial, Helvetica, sans-serif; padding: 0; margin: 0; border-collapse: collapse; "
     "vertical-align: top;"},
    {"td", "padding: 0 6px 0 2px;", "padding: 0 6px 0 2px;"},
    {"td.leftcolumn_bg",
     "background: transparent url(images\\leftcolumn_bg.bmp) 1px 0px repeat-y; padding: 0 22px 0 22px; width: 200px; "
     "word-wrap: break-word;",
     "background: transparent url(images\\leftcolumn_bg.bmp) 1px 0px repeat-y; padding: 0 22px 0 22px;"},
    {"td.leftcolumn_bottom_bg",
     "background: #fff url(images\\leftcolumn_bottom_bg.bmp) 1px 0px no-repeat; height: 20px; padding: 0;",
     "background: #fff url(images\\leftcolumn_bottom_bg.bmp) 1px 0px no-repeat; height: 20px; padding: 0;"},
    {"ul", "margin: 0; padding: 6px 0 9px 20px;", "margin: 0; padding: 6px 0 9px 20px;"},
    {"li", "margin: 0; padding: 0;", "margin: 0; padding: 0;"},
    {"img", "margin: 10px 0;", "margin: 10px 0;"},
};

// The federation departments that answer the users of their edition. The addresses and numbers are the
// departments' own; the office hours are as they publish them.
struct TSupportDesk {
    // The key for SupportDesk, which takes the first row that has it. A number without a row, such
    // as 3, gets the general support text in AddSupport.
    int Edition;
    const char* Product;
    const char* Department;
    const char* Mail;
    const char* Phone;
    // Ends the support sentence, so it brings its own full stop. One row holds an en dash, which
    // is why AddSupport reads the text as UTF-8 and not as Latin-1.
    const char* Hours;
};
const char* const kUKOfficeHours = "(09:00-17:30 UK time).";
const TSupportDesk kSupportDesks[] = {
    {1, "QVF Brackora", "the QVF Pro Circuits department", "procircuits@qvf.org", "+44 20 7946 0101", kUKOfficeHours},
    {2, "QVF Juniors Brackora", "the QVF Juniors department", "juniors@qvf.org", "+44 20 7946 0102", kUKOfficeHours},
    {5, "Tennis Vendra Brackora", "Tennis Vendra", "brackora@tennisvendra.nl", "+31 20 794 6105",
     "From 09.00\u201312.00, 13.00-1700 CET."},
    {6, "QVF Masters Brackora", "the QVF Masters department", "masters@qvf.org", "+44 20 7946 0106", kUKOfficeHours},
    {7, "QVF Wheelchair Brackora", "the QVF Wheelchair department", "wheelchair@qvf.org", "+44 20 7946 0107",
     kUKOfficeHours},
    {8, "QVF Beach Brackora", "the QVF Beach department", "beach@qvf.org", "+44 20 7946 0108", kUKOfficeHours},
};
const char* const kHelpDeskMail = "helpdesk@orvanelumetry.com";
const char* const kWebsiteLogo = "images\\website_logo.bmp";

// Returns a pointer into the constant table, so the caller must not free it. nullptr means that
// the edition has no department of its own.
const TSupportDesk* SupportDesk(int edition)
{
    for (const TSupportDesk& desk : kSupportDesks)
        if (desk.Edition == edition)
            return &desk;
    return nullptr;
}

// A task whose two "%s" become the opening and closing tags of its link.
QString Task(const char* text, const char* href)
{
    // The text must hold "%s" twice. The first search finds the opening place; once that is
    // replaced, the same search finds the closing one. "View %sdraws%s" with "draws" thus gives
    // the word View and a link around the word draws. Neither argument is escaped, so both have to
    // be ready for the page.
    QString item = QString::fromUtf8(text);
    item.replace(item.indexOf(QLatin1String("%s")), 2, QStringLiteral("<a href=\"%1\">").arg(QLatin1String(href)));
    item.replace(item.indexOf(QLatin1String("%s")), 2, QStringLiteral("</a>"));
    return QStringLiteral("<li>") + item + QStringLiteral("</li>");
}

// Both texts go in as finished HTML, so the caller escapes them. They share one arg call on
// purpose: with two chained calls, a "%2" inside the label would be replaced by the value.
QString LabelRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(label, value);
}

// The amount may carry tags, which AddFees uses to set the amount due in bold. Plain text has to
// be escaped before it comes here.
QString AmountRow(const QString& label, const QString& amount)
{
    return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(label, amount);
}

// Opens the page and writes its whole head, so it has to run before anything else is added to the
// list. Edition and sport matter only for the header picture.
void AddStyle(QStringList& page, int edition, int sport)
{
    page << QStringLiteral("<html>") << QStringLiteral("<head>") << QStringLiteral("<style type=\"text/css\">")
         << QStringLiteral("<!--");
    for (const TStyleRule& rule : kStyleRules) {
        const char* declarations = VistaOrLater ? rule.Vista : rule.Older;
        if (!declarations)
            continue;
        QString text = QString::fromUtf8(declarations);
        // QString logs a warning when arg finds no place to fill, so only a text with the marker
        // goes through it.
        if (text.contains(QLatin1String("%1")))
            text = text.arg(HeaderSource(edition, sport));
        page << QStringLiteral("%1 { %2 }").arg(QLatin1String(rule.Selector), text);
    }
    page << QStringLiteral("-->") << QStringLiteral("</style>") << QStringLiteral("</head>");
}

// The tasks depend on whether a tournament is open, on the kind of edition and on the commands the
// host shows. A link's address is a bare word and not a web address, so a word changed here must
// also change where the page's links are handled.
void AddTasks(QStringList& page, const TTournament* t, const TCommandHost& main, int edition)
{
    page << QStringLiteral("<h2>Pick a Task</h2>") << QStringLiteral("<ul class=\"tasks\">");
    if (t) {
        page << Task("Set your tournament %sproperties%s", "properties")
             << Task("Add %splayers%s to your tournament", "players");
        // Federation editions view the roster and the draws, while the others make them. The
        // address "roster" serves the roster here and the drawsheets in the other branch.
        if (IsFederationEdition(edition)) {
            page << Task("View the %sroster%s", "roster") << Task("View %sdraws%s", "draws")
                 << Task("View the %sorder of play%s", "oops");
            if (IsQVFEdition(edition))
                page << Task("%sSend%s results to the QVF", "results");
        } else {
            page << Task("Add %sdrawsheets%s", "roster") << Task("Make %sdraws%s", "makedraw")
                 << Task("View %sdraws%s", "draws") << Task("View all %smatches%s", "matches");
        }
        // The web tasks follow the visibility of the host's own command, so the page does not
        // offer what the program hides. The result is used directly, so the host must have an
        // action of this name.
        if (main.Action(QStringLiteral("InternetPublish"))->isVisible()) {
            page << Task("%sPublish%s this tournament on the web!", "publish");
            // Viewing needs a link code; while it is empty, only publishing is offered.
            if (!main.LinkCode().isEmpty())
                page << Task("%sView%s this tournament on the web", "viewtournament");
        }
        if (t->FOrganization == KOrganizationLTA)
            page << Task("%sOrder%s SMS credits", "ordersms");
    } else {
        page << QStringLiteral("<li><a href=\"open\">Open Tournament</a></li>")
             << QStringLiteral("<li><a href=\"new\">Create new tournament</a></li>");
    }
    page << QStringLiteral("</ul>");
}

// Federation editions get the version line alone, without the update link and the installation
// path.
void AddInformation(QStringList& page, int edition)
{
    const bool federation = IsFederationEdition(edition);
    page << QStringLiteral("<h2>Information</h2>");
    if (!federation)
        page << QStringLiteral("<p><a href=\"autoupdate\">Check for updates</a><br>Automatically check for an "
                               "update.</p>");
    // The version block is compiled into the program: taken from memory, the start does not read the whole
    // program file to find it.
    static const QString built = BuildDateText(ProgramFixedFileInfo());
    // The build date is a static, so it is worked out on the first call and reused whenever the
    // page is built again. The paragraph stays open here because the installation path may still
    // follow; its end is added when the text goes into the page.
    QString version = QStringLiteral("<p>Version <b>%1.%2</b> %3<br>")
                          .arg(ProgramVersionMajor)
                          .arg(ProgramVersionMinor)
                          .arg(Escaped(built));
    if (!federation)
        version +=
            QStringLiteral("Installation path:<br>%1<br>").arg(Escaped(QDir::toNativeSeparators(ProgramFolder())));
    page << version + QStringLiteral("</p>");
}

// The caller passes the global tournament, so website may be one that is not active. With null the
// host name is empty, and so are the general link's text and the logo's alt text.
void AddSupport(QStringList& page, const TTournament* website, int edition)
{
    page << QStringLiteral("<h2>Support</h2>")
         << QStringLiteral("<p><a href=\"help\">Help</a><br>Find answers to your questions.</p>");
    const QString host = website ? website->FWebsite : QString();
    if (const TSupportDesk* desk = SupportDesk(edition)) {
        // Escaped once and used twice: "%3" fills both the mail link and its visible text. The
        // five texts go in with one arg call, so a percent sign in one of them cannot take the
        // place of another.
        const QString mail = Escaped(QString::fromUtf8(desk->Mail));
        page << QStringLiteral("<p>If you have any questions which are not answered in the help information above, "
                               "or if you require any other assistance in using %1, please contact %2 at "
                               "<a href=\"mailto:%3\">%3</a> or on <nobr>%4</nobr> %5</p>")
                    .arg(Escaped(QString::fromUtf8(desk->Product)), Escaped(QString::fromUtf8(desk->Department)), mail,
                         Escaped(QString::fromUtf8(desk->Phone)), Escaped(QString::fromUtf8(desk->Hours)));
    } else {
        // The help desk's address is shown as plain text and not as a mail link.
        page << QStringLiteral("<p><a href=\"website\">%1</a><br>Check our website for the latest version<br><br>"
                               "Suggestions for additional features are welcome!<br>Please send E-mail to %2</p>")
                    .arg(Escaped(host), Escaped(QLatin1String(kHelpDeskMail)));
    }
    // Stands after both branches, so an edition with its own department gets the logo link as
    // well.
    page << QStringLiteral("<a href=\"website\"><img src=\"%1\" alt=\"%2\" border=\"0\"></a>")
                .arg(QLatin1String(kWebsiteLogo), Escaped(host));
}

// The fees of the judo clubs, or of the players for the other sports.
struct TFeeSums {
    Currency TotalFee;
    // Filled from the players only; the judo branch leaves it at its starting value.
    Currency Discount;
    Currency Paid;
    // For players, the sum of the dues that are not negative. For clubs, each due is added
    // whatever its sign.
    Currency AmountDue;
    // Collected as a negative sum and turned positive at the end of FeeSums. The judo branch does
    // not fill it.
    Currency Refund;
};

// Players' dues are split by sign and not set off against each other. Dues of 20, -5 and 10 give
// an AmountDue of 30 and a Refund of 5, not a single due of 25, so one player's credit does not
// hide what another still owes.
TFeeSums FeeSums(const TTournament& t)
{
    TFeeSums sums;
    // Judo is settled per club. The early return keeps the players' own amounts from being added
    // on top.
    if (t.FSport == spJudo) {
        for (const TClub* club : *t.Clubs) {
            sums.TotalFee += club->TotalFee();
            sums.Paid += club->FPayments->Total();
            sums.AmountDue += club->AmountDue();
        }
        return sums;
    }
    for (const TPlayer* player : *t.Players) {
        sums.TotalFee += player->TotalFee();
        sums.Paid += player->FPayments->Total();
        sums.Discount += player->FDiscount;
        const Currency due = player->AmountDue();
        if (due >= Currency())
            sums.AmountDue += due;
        else
            sums.Refund += due;
    }
    // The refund is shown as what is owed back.
    sums.Refund = -sums.Refund;
    return sums;
}

void AddFees(QStringList& page, const TTournament& t)
{
    const TFeeSums sums = FeeSums(t);
    page << QStringLiteral("<h3>Fees</h3>") << QStringLiteral("<table>")
         << AmountRow(QStringLiteral("Total Fee"), Escaped(CurrencyToText(sums.TotalFee)))
         << AmountRow(QStringLiteral("Discount"), Escaped(CurrencyToText(sums.Discount)))
         << AmountRow(QStringLiteral("Paid"), Escaped(CurrencyToText(sums.Paid)))
         << AmountRow(QStringLiteral("Amount Due"),
                      QStringLiteral("<b>%1</b>").arg(Escaped(CurrencyToText(sums.AmountDue))));
    // This row appears only when something is owed back; the four rows above are written even when
    // they are zero.
    if (!sums.Refund.IsZero())
        page << AmountRow(QStringLiteral("Refund"), Escaped(CurrencyToText(sums.Refund)));
    // The blank row separates money from counts: the entry form items below show how many there
    // are, so they are plain numbers and do not go through CurrencyToText.
    page << QStringLiteral("<tr><td>&nbsp;</td><td></td></tr>");
    for (const TEntryFormItem* item : *t.EntryFormItems)
        page << AmountRow(Escaped(item->FFieldName), QString::number(item->TotalCount()));
    page << QStringLiteral("</table>");
}

// A picture after a heading gets a paragraph of its own: a viewer may otherwise run it into the heading.
void AddStripe(QStringList& page)
{
    // The option is tested here because both right columns, with and without a tournament, call
    // this.
    if (UseStripe)
        page << QStringLiteral("<h3>Online Payments</h3>")
             << QStringLiteral(
                    "<p><a href=\"stripe\"><img src=\"logo\\Stripe.bmp\" alt=\"Stripe\" border=\"0\"></a></p>");
}

// Fills the right column for an open tournament. Each optional section writes its own heading
// together with its content, so a section that is left out leaves no empty heading behind.
void AddTournamentPart(QStringList& page, const TTournament& t, const TCommandHost& main, int edition)
{
    const TConfiguration& options = Configuration();
    // The file name comes from the first recent slot of the configuration and not from the
    // tournament itself, so that slot must already hold the open file when the page is built.
    page << QStringLiteral("<h3>Tournament</h3>")
         << QStringLiteral("<p>File: <a href=\"openfolder\">%1</a><br>").arg(Escaped(options.TournamentFileName1));
    page << QStringLiteral("<table>");
    if (t.TournamentDays->Count() > 0) {
        // First and last are taken by position, so the range relies on the days being kept in date
        // order. With a single day both are the same item.
        const TDateTime first = t.TournamentDays->GetItem(0)->FDate;
        const TDateTime last = t.TournamentDays->GetItem(t.TournamentDays->Count() - 1)->FDate;
        page << LabelRow(QStringLiteral("Date:"), Escaped(DateRangeText(first, last)));
    }
    // The per-file settings live in the tournament's file; a tournament held without one has none.
    const bool settings = DM != nullptr;
    if (!IsQVFEdition(edition) && settings) {
        // 0 stands for "never" in two cases, a setting that is not there and a command that is
        // hidden, so the one test below covers both. The entry pickup works the same way.
        const double published = main.Action(QStringLiteral("InternetPublish"))->isVisible()
                                     ? ReadSettingFloat(QStringLiteral("LastPublication"), 0)
                                     : 0;
        if (published != 0)
            page << LabelRow(QStringLiteral("Published:"), Escaped(DateTimeToDisplayText(published)));
        const double pickup = main.Action(QStringLiteral("InternetEntries"))->isVisible()
                                  ? ReadSettingFloat(QStringLiteral("LastEntryPickup"), 0)
                                  : 0;
        if (pickup != 0)
            page << LabelRow(QStringLiteral("Entry Pickup:"), Escaped(DateTimeToDisplayText(pickup)));
    }
    page << QStringLiteral("</table></p>");

    if (UseIdeal && settings) {
        const QString account = ReadSettingString(QStringLiteral("IdealAccount"), QString());
        const QString accountName = ReadSettingString(QStringLiteral("IdealAccountName"), QString());
        // One of the two values is enough, so an account that is only half filled in still shows
        // up.
        if (!account.isEmpty() || !accountName.isEmpty())
            page << QStringLiteral("<h3>iDeal</h3>")
                 << QStringLiteral("<table width=\"360\"><tr><td>iDeal betalingen worden overgemaakt op rekening %1 "
                                   "ten name van %2.</td><td><a href=\"ideal\"><img src=\"logo\\ideal-klein.bmp\" "
                                   "alt=\"iDEAL\" border=\"0\" style=\"margin: 0\"></a></td></tr></table>")
                        .arg(Escaped(account), Escaped(accountName));
    }

    // The sources that begin with "stat:" or "donut:" are not file names. PictureNameOfSource
    // finds no match for them and hands them back unchanged. Events, courts and days are links;
    // the other pictures are not.
    page << QStringLiteral("<p><img src=\"stat:players\" border=\"0\"><img src=\"stat:entries\" border=\"0\">"
                           "<img src=\"stat:matches\" border=\"0\"><a href=\"events\"><img src=\"stat:events\" "
                           "border=\"0\"></a><a href=\"courts\"><img src=\"stat:courts\" border=\"0\"></a>"
                           "<a href=\"days\"><img src=\"stat:days\" border=\"0\"></a><br>"
                           "<img src=\"donut:matchesscheduled\" border=\"0\"><img src=\"donut:matchescompleted\" "
                           "border=\"0\"></p>");

    if (!IsFederationEdition(edition))
        AddFees(page, t);
    AddStripe(page);

    // Depends on the tournament's organization and not on the edition, so the same program may
    // show this part for one file and not for the next.
    if (t.FOrganization == KOrganizationLTA) {
        page << QStringLiteral("<h3>Income and Expense</h3>") << QStringLiteral("<table>")
             << AmountRow(QStringLiteral("Total Income"), Escaped(CurrencyToText(t.Incomes->Total())))
             << AmountRow(QStringLiteral("Total Expense"), Escaped(CurrencyToText(t.Expenses->Total())));
        // An edition that hides the income command keeps the figures but offers no way into a window it hides.
        if (const TCommandAction* income = main.Action(QStringLiteral("TournamentIncome")); income && income->isVisible())
            page << QStringLiteral(
                "<tr><td colspan=\"2\"><a href=\"income\">Edit Income and Expense...</a></td></tr>");
        page << QStringLiteral("</table>");
        if (t.CodeViolations->Count() > 0) {
            // Only the violations are counted, and whatever is left counts as a withdrawal: 5
            // records with 3 violations give 2 withdrawals. A further offence type would therefore
            // be shown among the withdrawals.
            int violations = 0;
            for (const TCodeViolation* violation : *t.CodeViolations)
                if (violation->FOffenceType == otCodeViolation)
                    ++violations;
            const int withdrawals = t.CodeViolations->Count() - violations;
            page
                << QStringLiteral("<h3>Code Violations/Withdrawals</h3>") << QStringLiteral("<table>")
                << QStringLiteral("<tr><td><a href=\"codeviolations\">%1 Code Violations</a></td></tr>").arg(violations)
                << QStringLiteral("<tr><td><a href=\"codeviolations\">%1 Withdrawals</a></td></tr>").arg(withdrawals)
                << QStringLiteral("</table>");
        }
    }

    QStringList birthdays;
    // Read once before the loop, so all players are compared with the same day even if midnight
    // passes meanwhile.
    const TDateTime today = Date();
    // Day and month are compared and the year is left out. A birth date of 0 means that none is
    // known and must be skipped, or it would be read as a real date. The names are escaped one by
    // one, so the joined text needs no further pass.
    for (const TPlayer* player : *t.Players)
        if (player->FDateOfBirth != 0 && DayOf(player->FDateOfBirth) == DayOf(today) &&
            MonthOf(player->FDateOfBirth) == MonthOf(today))
            birthdays << Escaped(player->FormatName());
    if (!birthdays.isEmpty())
        page << QStringLiteral("<h3>Birthdays</h3>")
             << QStringLiteral("<p>%1</p>").arg(birthdays.join(QStringLiteral(", ")));
}

void AddRecentFiles(QStringList& page)
{
    const TConfiguration& options = Configuration();
    // The pairs hold references to the configuration's strings and copy nothing, so they are good
    // only as long as the configuration is not changed.
    const std::pair<const QString&, const QString&> recent[] = {
        {options.Tournament1, options.TournamentFileName1},
        {options.Tournament2, options.TournamentFileName2},
        {options.Tournament3, options.TournamentFileName3},
    };
    QStringList rows;
    // The link carries the slot's number and not the row's. If the second file is gone, the links
    // are "openlast1" and "openlast3", and each still points to its own slot; counting the visible
    // rows instead would open the wrong file.
    for (int i = 0; i < 3; ++i) {
        const auto& [name, fileName] = recent[i];
        // isFile is false for a deleted file and also for a folder. Such a slot gets no row, but
        // it stays in the configuration and shows again once the file is back.
        if (name.isEmpty() || fileName.isEmpty() || !QFileInfo(fileName).isFile())
            continue;
        // The first row's picture cell keeps the column wide enough for the others.
        const QString spaces = i == 0 ? QStringLiteral("&nbsp;").repeated(10) : QString();
        // Name and path go in last and in one call. The calls before them insert only fixed spaces
        // and a number, so a "%4" inside a tournament's name is not taken for a place to fill.
        rows << QStringLiteral("<tr><td class=\"filethumb\"><img src=\"images\\zjfile_32.bmp\" alt=\"file\">%1</td>"
                               "<td><a href=\"openlast%2\">%3</a><br>%4</td></tr>")
                    .arg(spaces)
                    .arg(i + 1)
                    .arg(Escaped(name), Escaped(fileName));
    }
    // The list is appended item by item. Without a row the heading is left out too.
    if (!rows.isEmpty())
        page << QStringLiteral("<h3>Open a recent tournament</h3>") << QStringLiteral("<table class=\"filelist\">")
             << rows << QStringLiteral("</table>");
    // The option alone decides here; no account is read, unlike in AddTournamentPart.
    if (UseIdeal)
        page << QStringLiteral("<h3>Online betalen</h3>")
             << QStringLiteral("<p><a href=\"ideal\"><img src=\"logo\\ideal.bmp\" alt=\"iDEAL\" border=\"0\"></a></p>");
    AddStripe(page);
}
} // namespace

// In a style rule, CSS takes the backslash as an escape and drops it, so "\h" is read as "h". This
// holds only while the file name does not begin with a digit or a letter from a to f, which would
// be read as a character code. PictureNameOfSource puts the backslash back, so a new edition must
// be added to its list as well.
QString EditionHeaderPicture(int edition)
{
    switch (edition) {
    case 1:
        return QStringLiteral("qvf\\header_qvf.bmp");
    case 2:
        return QStringLiteral("qvf\\header_qvf_junior.bmp");
    case 5:
        return QStringLiteral("vendra\\header_tennisvendra.bmp");
    case 6:
        return QStringLiteral("qvf\\header_qvf_masters.bmp");
    case 7:
        return QStringLiteral("qvf\\header_qvf_wheelchair.bmp");
    case 8:
        return QStringLiteral("qvf\\header_qvf_beach.bmp");
    // PictureNameOfSource reaches this with edition 0 to get the general picture's name.
    default:
        return QStringLiteral("images\\header_bg.bmp");
    }
}

// The edition's picture is for tennis only. For another sport the name is a fixed start followed
// by the sport's number, and the edition plays no part.
QString HeaderSource(int edition, int sport)
{
    return sport == spTennis ? EditionHeaderPicture(edition) : QLatin1String(kSportHeaderSource) + QString::number(sport);
}

// Each Add function appends to the end of one list, so the order of the calls is the order on the
// page. The cells are opened and closed here, around those calls, which lets a part change without
// upsetting the table.
QString TOverviewPage::OverviewHTML() const
{
    const int edition = Edition();
    // Set only for an active tournament; it decides on the tasks, the heading and the right
    // column. The sport and the website are taken from the global tournament instead, so one that
    // is held but not active still gives its header picture and its host name.
    const TTournament* t = ::Tournament && ::Tournament->Active() ? ::Tournament : nullptr;
    QStringList page;
    // Without a tournament the sport counts as tennis, which brings up the edition's own header
    // picture.
    AddStyle(page, edition, ::Tournament ? int(::Tournament->FSport) : int(spTennis));
    // An open tournament without its information record gets an empty heading.
    const QString name = t && t->TournamentInformation ? Escaped(t->TournamentInformation->FTournamentName) : QString();
    page << QStringLiteral("<body>") << QStringLiteral("<h1>%1</h1>").arg(t ? name : QStringLiteral(" "));
    page << QStringLiteral("<table width=\"100%\" border=\"0\">") << QStringLiteral("<tr>")
         << QStringLiteral("<td class=\"leftcolumn_bg\">");
    AddTasks(page, t, FMain, edition);
    AddInformation(page, edition);
    AddSupport(page, ::Tournament, edition);
    page << QStringLiteral("</td>") << QStringLiteral("<td>");
    if (t)
        AddTournamentPart(page, *t, FMain, edition);
    else
        AddRecentFiles(page);
    // Closes the two columns and adds a second row, whose first cell carries the picture that ends
    // the left column.
    page << QStringLiteral("</td>") << QStringLiteral("</tr>")
         << QStringLiteral("<tr><td class=\"leftcolumn_bottom_bg\" width=\"250\">&nbsp;</td><td>&nbsp;</td></tr>")
         << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page.join(QStringLiteral("\r\n"));
}

// Finds the real name of a picture whose backslash was lost in a style rule: "imagesheader_bg.bmp"
// becomes "images\header_bg.bmp".
QString PictureNameOfSource(const QString& source)
{
    // A source that still has its backslash, such as one from an image tag, needs no search.
    if (source.contains(QLatin1Char('\\')))
        return source;
    // One number for each case of EditionHeaderPicture, and 0 for its default. The picture of an
    // edition that is not listed would come back without its backslash.
    const int editions[] = {0, 1, 2, 5, 6, 7, 8};
    QStringList named = {QStringLiteral("images\\leftcolumn_bg.bmp"),
                         QStringLiteral("images\\leftcolumn_bottom_bg.bmp")};
    for (int edition : editions)
        named << EditionHeaderPicture(edition);
    // The backslash is removed from a copy, so the name returned is the complete one from the
    // list, whatever the case of the letters in the source.
    for (const QString& name : named)
        if (QString(name).remove(QLatin1Char('\\')).compare(source, Qt::CaseInsensitive) == 0)
            return name;
    // No match is not an error: the source goes back as it came, and the caller gets no sign that
    // nothing was found.
    return source;
}
