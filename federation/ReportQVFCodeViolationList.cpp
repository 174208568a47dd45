/*
 * Prints the offences report, one row per code violation under a heading for each section. Three
 * free functions turn a section letter, a violation's code and its reason into text, with the
 * wording depending on the edition for the first two. The constructor lays out the bands and
 * installs the callbacks: BeforePrint resets the position and sets the edition's headings, and
 * OnNeedData fills one row and FSection, the group key. Init must supply the list before printing.
 */
#include "federation/ReportQVFCodeViolationList.h"

#include "federation/SupervisorReportParts.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

// Sections A and D read the same in every edition, while B, C and E have special wording for
// edition 6, and B also for edition 8. An unknown letter gives an empty caption.
QString QVFReportSectionCaption(const QString& section, int edition)
{
    if (section == QLatin1String("A"))
        return QStringLiteral("A:  ON-SITE OFFENCES");
    if (section == QLatin1String("B")) {
        if (edition == 6)
            return QString::fromUtf8(
                "B:  SINGLES LATE WITHDRAWALS \u2013 Late Withdrawal after Freeze but before Singles "
                "draw is published");
        if (edition == 8)
            return QStringLiteral("B:  LATE WITHDRAWALS");
        return QStringLiteral("B:  SINGLES LATE WITHDRAWALS - Between Freeze and Qual. Sign-in Deadline");
    }
    if (section == QLatin1String("C"))
        return edition == 6 ? QStringLiteral("C:  SINGLES LATE WITHDRAWALS - Late Withdrawal after Singles draw is "
                                             "published")
                            : QStringLiteral("C:  SINGLES LATE WITHDRAWALS - After Qualifying Sign-in Deadline");
    if (section == QLatin1String("D"))
        return QStringLiteral("D:  SINGLES NO SHOWS");
    if (section == QLatin1String("E"))
        return edition == 6 ? QStringLiteral("E:  DOUBLES: Late Withdrawal after Doubles draw is published, before "
                                             "1st match")
                            : QStringLiteral("E:  DOUBLES: WITHDRAWALS");
    return {};
}

// Takes the violation by non-const reference because CalculateOffence works on the record itself.
// Editions other than 2 and 6 return the plain offence code before that and leave the record as it
// is.
QString QVFViolationCodeText(TCodeViolation& violation, int edition)
{
    if (edition != 2 && edition != 6)
        return CodeViolationOffenceCode(violation.FCode);
    // An entry offence takes its code from the player's standing first.
    violation.CalculateOffence();
    // Read only after CalculateOffence, since both the code and the step can come out of it.
    QString text = CodeViolationReportCode(violation.FCode, violation.FStep);
    if (edition == 2) {
        static const char* const prefixes[] = {"W-", "P-", "G-", "D-"};
        // Steps 1 to 4 map to entries 0 to 3 of the table, so step 3 gives "G-". A step outside
        // that range would read beyond the table and therefore gets no prefix.
        if (violation.FStep >= 1 && violation.FStep <= 4) {
            // The report code of some offences carries the prefix already.
            const QString prefix = QString::fromLatin1(prefixes[violation.FStep - 1]);
            if (!text.startsWith(prefix))
                text.prepend(prefix);
        }
    }
    return text;
}

// Builds the reason code followed by up to two additions, each after a blank: the violation's own
// tournament key if it has one, and this tournament's ID for an on-site medical.
QString QVFViolationReasonText(const TCodeViolation& violation, const TTournamentInformation* information)
{
    QString text = LateWithdrawalReasonCode(violation.FReason);
    if (!violation.FTournamentKey.isEmpty())
        text += QLatin1Char(' ') + violation.FTournamentKey;
    // Without tournament information only the blank is added.
    if (violation.FReason == lwrOnSiteMedicalIssued)
        text += QLatin1Char(' ') + (information ? information->FTournamentID : QString());
    return text;
}

TqrQVFCodeViolationList::TqrQVFCodeViolationList()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);
    // The columns reach 193 + 78 = 271 mm, which calls for the wide side of the page.
    Page.Orientation = QPageLayout::Landscape;
    Font = QFont(QStringLiteral("Arial"), 8);
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;

    // A new section whenever the row's section letter changes.
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 11;
    GroupHeaderBand1->OnGroupKey = [this] { return FSection; };
    lblSection = AddMMCell(GroupHeaderBand1, QStringLiteral("lblSection"), 0.5, 1, 270, {}, Qt::AlignLeft, true, 10);
    lblSection->Height = 50;
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 4.5;
    DetailBand1->Frame.DrawBottom = true;

    struct Column {
        const char* Heading;
        double Left;
        double Width;
    };
    // The detail cells further down repeat these positions and widths by hand, so a column has to
    // be changed in both places.
    const Column columns[] = {{"QVFID", 0.5, 18},  {"Name", 19, 45},  {"Nat", 65, 10},
                              {"Date", 76, 25},    {"Code", 102, 18}, {"Reason+Tournament Key", 121, 43},
                              {"Appeal", 165, 12}, {"Fine", 177, 13}, {"Method + Notes", 193, 78}};
    // The headings sit on the group band, so they are printed again with each section.
    for (const Column& c : columns) {
        const QString heading = QString::fromLatin1(c.Heading);
        TQRCustomLabel* head =
            AddMMCell(GroupHeaderBand1, QStringLiteral("lblHead") + heading, c.Left, 6.5, c.Width, heading,
                      heading == QLatin1String("Fine") ? Qt::AlignRight : Qt::AlignLeft, true);
        // Kept so that BeforePrint can blank the heading in editions without fines. It is found by
        // its text, so renaming the heading means changing this test as well.
        if (heading == QLatin1String("Fine"))
            lblHeadFine = head;
    }
    lblMemberID = AddMMCell(DetailBand1, QStringLiteral("lblMemberID"), 0.5, 0.3, 18);
    lblName = AddMMCell(DetailBand1, QStringLiteral("lblName"), 19, 0.3, 45);
    lblNat = AddMMCell(DetailBand1, QStringLiteral("lblNat"), 65, 0.3, 10);
    lblDate = AddMMCell(DetailBand1, QStringLiteral("lblDate"), 76, 0.3, 25);
    lblCode = AddMMCell(DetailBand1, QStringLiteral("lblCode"), 102, 0.3, 18);
    // Reason and notes are memos rather than cells; the notes can hold more than one line.
    memReason = AddMMMemo(DetailBand1, QStringLiteral("memReason"), 121, 0.3, 43, 4);
    lblAppeal = AddMMCell(DetailBand1, QStringLiteral("lblAppeal"), 165, 0.3, 12);
    lblFine = AddMMCell(DetailBand1, QStringLiteral("lblFine"), 177, 0.3, 13, {}, Qt::AlignRight);
    memNotes = AddMMMemo(DetailBand1, QStringLiteral("memNotes"), 193, 0.3, 78, 4);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 16;
    // Frames the signature label, which has the same left edge, top and width.
    AddBox(PageFooterBand1, 191.6, 2, 80, 12);
    lblSignature =
        AddMMCell(PageFooterBand1, QStringLiteral("lblSignature"), 191.6, 2, 80, {}, Qt::AlignLeft, false, 6);

    // Starts each printing from the first row and reads the edition anew, so headings and
    // signature follow the current setting.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        FSection.clear();
        const int edition = Edition();
        QROrvaneHeader1->ReportTitle = QStringLiteral("OFFENCES REPORT");
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        // The same two editions leave the fine cell empty in OnNeedData; both tests have to agree,
        // or amounts would stand without a heading.
        const bool noFines = edition == 2 || edition == 5;
        lblHeadFine->Caption = noFines ? QString() : QStringLiteral("Fine");
        lblSignature->Caption =
            edition == 5 ? QStringLiteral(" Referee Signature") : QStringLiteral(" QVF Supervisor Signature");
        // The notes take what is left of the row, in tenths of a millimetre: a band 277 mm wide
        // with the memo at 1930 leaves 840.
        memNotes->Width = DetailBand1->Width() * 10 - memNotes->Left;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    // Fills the labels for one violation per call and reports the end once index reaches the
    // list's count.
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = CodeViolationList && index < CodeViolationList->Count();
        if (!moreData)
            return;
        TCodeViolation* violation = CodeViolationList->Get(index);
        // Advances before the early return below; otherwise an empty entry would be delivered
        // again and again.
        ++index;
        // An empty entry prints the message in the name column. All other cells are cleared, since
        // they keep the texts of the row before.
        if (!violation) {
            FSection.clear();
            lblSection->Caption.clear();
            lblName->Caption = QStringLiteral("No offences recorded");
            for (TQRCustomLabel* cell : {lblMemberID, lblNat, lblDate, lblCode, lblAppeal, lblFine})
                cell->Caption.clear();
            memReason->Caption.clear();
            memNotes->Caption.clear();
            return;
        }
        const int edition = Edition();
        const TPlayer* player = violation->FPlayer;
        // Cleared for each row, so that no information from an earlier player remains when there
        // is no tournament.
        TournamentInformation = nullptr;
        // Only a male player selects the men's information; a violation without a player falls to
        // the women's.
        if (::Tournament)
            TournamentInformation =
                player && player->FGender == gdMen ? ::Tournament->MensInformation : ::Tournament->WomensInformation;
        // The group key and the heading caption are set together, so a new section's heading shows
        // the letter that started it.
        FSection = violation->QVFReportSection();
        lblSection->Caption = QVFReportSectionCaption(FSection, edition);
        lblMemberID->Caption = player ? player->FMemberID : QString();
        lblName->Caption = player ? player->LFName() : QString();
        lblNat->Caption = player && player->FCountry ? player->FCountry->FCode : QString();
        lblDate->Caption = DateToDisplayText(violation->FDate);
        // In editions 2 and 6 this call recalculates the violation, so printing can change the
        // records in the list.
        lblCode->Caption = QVFViolationCodeText(*violation, edition);
        memReason->Caption = QVFViolationReasonText(*violation, TournamentInformation);
        lblAppeal->Caption = violation->AutoAppeal() ? QStringLiteral("YES") : QString();
        lblFine->Caption = edition == 2 || edition == 5 ? QString() : MoneyBlankZero(violation->FFine);
        const QString method = WithdrawalNotificationCode(violation->FWithdrawalMethod);
        // The notification method goes on a line of its own above the description; without one the
        // description stands alone, with no empty first line.
        memNotes->Caption =
            method.isEmpty() ? violation->FDescription : method + QStringLiteral("\r\n") + violation->FDescription;
    };
}

// Keeps only the pointers, so the list and the event must stay alive until the report has been
// printed. The event goes to the page header.
void TqrQVFCodeViolationList::Init(const TCodeViolationList* list, const TEvent* event)
{
    CodeViolationList = list;
    QROrvaneHeader1->QVFEvent = event;
}
