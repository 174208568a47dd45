/*
 * Prints court schedules for the ticked tournament days, each day as a report of its own with its
 * own preview. The constructor builds the dialog and LoadSettings restores the layout, while OK
 * runs Button1Click, which saves the choices and then goes through the days. A judo day with
 * contests in a running order on the mats is laid out from that order; other days are laid out
 * from their times. Days that have nothing to show are gathered and named in one message at the
 * end.
 */
#include "reports/matches/courtschedule/CourtScheduleDialog.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/courtschedule/CourtScheduleSections.h"
#include "reports/matches/courtschedule/qrCourtSchedule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <cmath>

// The settings are loaded last, as they need the spin box ranges and the combo box entries in
// place.
TfrmCourtSchedule::TfrmCourtSchedule(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCourtSchedule"));
    setWindowTitle(CourtScheduleCaption());
    auto* grid = new QGridLayout(this);
    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setRootIsDecorated(false);
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->setColumnWidth(0, 220);
    udCourtsPerPage = new QSpinBox(this);
    udCourtsPerPage->setObjectName(QStringLiteral("udCourtsPerPage"));
    // Values outside the range are pulled to its nearest end, so a stored 40 would show as 20.
    udCourtsPerPage->setRange(1, 20);
    udRoundsPerPage = new QSpinBox(this);
    udRoundsPerPage->setObjectName(QStringLiteral("udRoundsPerPage"));
    udRoundsPerPage->setRange(1, 20);
    rbPortrait = new QRadioButton(QStringLiteral("Portrait"), this);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(QStringLiteral("Landscape"), this);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    cbMatchExtra = new QComboBox(this);
    cbMatchExtra->setObjectName(QStringLiteral("cbMatchExtra"));
    // The same details as the order of play's properties offer: the value is the tournament's, shared.
    cbMatchExtra->addItems({QStringLiteral("<None>"), QStringLiteral("Country"), QStringLiteral("Member ID"),
                            QStringLiteral("Club"), QStringLiteral("State"), QStringLiteral("Play County")});
    auto* lblShow = new QLabel(QStringLiteral("Show:"), this);
    auto* Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    grid->addWidget(lvDay, 0, 0, 5, 1);
    // The sport's own word for its courts: "Mats per page:" in judo, as the order of play's layout says it.
    auto* lblCourtsPerPage = new QLabel(QStringLiteral("%1 per page:").arg(CourtTerms[2]), this);
    lblCourtsPerPage->setObjectName(QStringLiteral("lblCourtsPerPage"));
    grid->addWidget(lblCourtsPerPage, 0, 1);
    grid->addWidget(udCourtsPerPage, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rounds per page:"), this), 1, 1);
    grid->addWidget(udRoundsPerPage, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Orientation:"), this), 2, 1);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(rbPortrait);
    orientation->addWidget(rbLandscape);
    grid->addLayout(orientation, 2, 2);
    grid->addWidget(lblShow, 3, 1);
    grid->addWidget(cbMatchExtra, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // The dialog stays open when Button1Click returns false, which happens when no day is ticked.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (Button1Click())
            accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once for each printed day. The report and its sections live only for that turn of the
    // loop, so a replacement must not hold on to them after returning.
    Preview = [](TqrCourtSchedule2& report) { TQRCustomPreviewInterface::ShowModal(report); };

    // Remembered as a flag because SaveSettings must also know whether the choice was offered, so
    // that a hidden box does not overwrite the tournament's value.
    FExtraOffered = !IsQVFEdition(Edition());
    lblShow->setVisible(FExtraOffered);
    cbMatchExtra->setVisible(FExtraOffered);

    const double today = std::floor(Now());
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays) {
            auto* item = new QTreeWidgetItem(lvDay);
            item->setText(0, DayNameText(day->FDate) + QLatin1Char(' ') + DateToDisplayText(day->FDate));
            item->setCheckState(0, Qt::Unchecked);
            // Points to the tournament's own day object, so the tournament must keep its days
            // while the dialog is open.
            item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(day));
            // Only highlights and scrolls to the first day from today on. It ticks nothing, and
            // the ticks alone decide what is printed.
            if (!lvDay->currentItem() && std::floor(day->FDate) >= today) {
                lvDay->setCurrentItem(item);
                lvDay->scrollToItem(item);
            }
        }
    lvDay->setFocus();
    LoadSettings();
}

void TfrmCourtSchedule::LoadSettings()
{
    udCourtsPerPage->setValue(ReadSettingInteger(QStringLiteral("CourtScheduleCourts"), 5));
    udRoundsPerPage->setValue(ReadSettingInteger(QStringLiteral("CourtScheduleRounds"), 6));
    (ReadSettingBool(QStringLiteral("CourtScheduleLandscape"), true) ? rbLandscape : rbPortrait)->setChecked(true);
    // A stored detail the list does not offer leaves no item chosen, so OK keeps it.
    const int extra = ::Tournament ? ::Tournament->FOOPExtra : oeNone;
    // The position in the box is the stored value itself, so the entries must keep their order.
    // With six entries 0 to 5 are shown, while a 6 gives -1 and an empty box.
    cbMatchExtra->setCurrentIndex(extra >= 0 && extra < cbMatchExtra->count() ? extra : -1);
}

void TfrmCourtSchedule::SaveSettings()
{
    WriteSettingInteger(QStringLiteral("CourtScheduleRounds"), udRoundsPerPage->value());
    WriteSettingInteger(QStringLiteral("CourtScheduleCourts"), udCourtsPerPage->value());
    WriteSettingBool(QStringLiteral("CourtScheduleLandscape"), rbLandscape->isChecked());
    // A hidden choice (the editions that fix the detail) or no choice leaves the shared value as it is.
    if (FExtraOffered && cbMatchExtra->currentIndex() >= 0) {
        // The choice goes both to the settings and to the open tournament, so that LoadSettings,
        // which reads the tournament, shows it the next time.
        WriteSettingInteger(QStringLiteral("OOPExtra"), cbMatchExtra->currentIndex());
        if (::Tournament)
            ::Tournament->FOOPExtra = cbMatchExtra->currentIndex();
    }
}

// The choices are saved before anything is checked, so they are kept even when no day is ticked.
// Without a tournament there is nothing to print and the dialog simply closes.
bool TfrmCourtSchedule::Button1Click()
{
    SaveSettings();
    if (!::Tournament)
        return true;
    QList<const QTreeWidgetItem*> ticked;
    for (int i = 0; i < lvDay->topLevelItemCount(); ++i)
        if (lvDay->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << lvDay->topLevelItem(i);
    // The two texts tell apart a tournament without days, where ticking cannot help, and a
    // forgotten tick.
    if (ticked.isEmpty()) {
        MessageDlg(lvDay->topLevelItemCount() == 0
                       ? QStringLiteral("Nothing to print: the tournament has no days.")
                       : QStringLiteral("Nothing to print: tick the days whose schedule you want to print."),
                   TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    const bool judo = ::Tournament->FSport == spJudo;
    QStringList notPrinted;
    // Report, sections and store are made afresh for each day, so nothing of one day's schedule
    // runs into the next.
    for (const QTreeWidgetItem* item : ticked) {
        auto* day = static_cast<TTournamentDay*>(item->data(0, Qt::UserRole).value<void*>());
        TqrCourtSchedule2 report;
        SetupReportPrinter(report);
        TCourtScheduleSectionList sections;
        TCourtScheduleSectionStore store;
        // A judo day is planned in blocks: its contests share their category's start on a mat, so the mats'
        // running order makes the rows. A day without contests on its mats says why instead of printing an
        // empty frame; one played in time slots prints those.
        const TMatRunningOrder order = judo ? MatRunningOrder(*::Tournament, day) : TMatRunningOrder();
        // For other sports the running order is empty and the last branch applies. A judo day
        // takes the first branch when its order has rows, the last when it has none but does have
        // matches in time slots, and the middle one when it has neither.
        if (judo && order.Rows() > 0) {
            BuildMatScheduleSections(sections, store, order, day, udCourtsPerPage->value(), udRoundsPerPage->value());
        } else if (judo && !DayHasSlotMatches(*::Tournament, day)) {
            // Planned picks the advice: a planned day still needs its draws, an unplanned one
            // needs its blocks first. The day is skipped, but the loop goes on with the others.
            notPrinted << (order.Planned ? QStringLiteral("%1: no contests on the mats yet. Make the draws of the "
                                                          "day's categories first.")
                                         : QStringLiteral("%1: no categories on the mats. Plan the day's blocks and "
                                                          "generate its schedule under Mat Schedule first."))
                              .arg(item->text(0));
            continue;
        } else {
            // Without times the schedule has no rows: a page of only its frame would say nothing.
            TTournamentTimeList times;
            // Fetched here only to see whether there are any times; the list is not passed on to
            // the section builder.
            GetCourtScheduleTimes(day, times);
            if (times.Count() == 0) {
                notPrinted << QStringLiteral("%1: the day has no times, so its schedule has no rows. Set them on "
                                             "the Times page of Tournament Properties first.")
                                  .arg(item->text(0));
                continue;
            }
            BuildCourtScheduleSections(sections, store, *::Tournament, day, udCourtsPerPage->value(),
                                       udRoundsPerPage->value());
        }
        // Set for each report, since every day starts with a new one.
        report.Page.Orientation = rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
        report.Init(&sections);
        Preview(report);
    }
    // Shown once after the last preview, with one line per skipped day. With three days ticked and
    // one without times, two previews come first and then a message naming the third.
    if (!notPrinted.isEmpty())
        MessageDlg(QStringLiteral("Nothing to print for:\r\n") + notPrinted.join(QStringLiteral("\r\n")),
                   TMsgDlgType::mtInformation, mbOK);
    // Skipped days do not keep the dialog open, even if all ticked days were skipped.
    return true;
}
