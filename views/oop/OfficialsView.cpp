// The officials page: the officials with their search box, the day's scheduled matches with the umpire and
// service-judge places to drop an official on, the two assignment buttons and the statistics.
#include "views/oop/OfficialsView.h"

#include "views/ItemData.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int OfficialsColumn = 6;

template <class T> T* DataOf(const QTreeWidgetItem* row)
{
    return row ? DataOf<T>(row->data(0, Qt::UserRole)) : nullptr;
}

QString CountryCode(const TCountry* country)
{
    return country ? country->FCode : QString();
}

// The two lines of a match row's cell: the upper and the lower text.
QString TwoLines(const QString& upper, const QString& lower)
{
    return upper + QLatin1Char('\n') + lower;
}
} // namespace

TOfficialsView::TOfficialsView(QWidget* page, std::function<const TMatchList*()> scheduledMatches)
    : FScheduledMatches(std::move(scheduledMatches))
{
    // A host without the page still gets working lists, on a page of the view's own.
    if (!page) {
        FOwnPage = std::make_unique<QWidget>();
        page = FOwnPage.get();
    }
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    FPageControl = new QTabWidget(page);
    FPageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(FPageControl);

    auto* matchesPage = new QWidget;
    auto* row = new QHBoxLayout(matchesPage);
    auto* left = new QVBoxLayout;
    FSearch = new QLineEdit(matchesPage);
    FSearch->setObjectName(QStringLiteral("edtSearchOfficial"));
    left->addWidget(FSearch);
    FOfficials = new QTreeWidget(matchesPage);
    FOfficials->setObjectName(QStringLiteral("lvOfficial"));
    FOfficials->setHeaderLabels({QString(), QStringLiteral("Name"), QString()});
    FOfficials->setColumnWidth(0, 20);
    FOfficials->setColumnWidth(1, 100);
    FOfficials->setColumnWidth(2, 25);
    FOfficials->setRootIsDecorated(false);
    FOfficials->setSelectionBehavior(QAbstractItemView::SelectRows);
    FOfficials->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FOfficials->setDragEnabled(true);
    left->addWidget(FOfficials);
    row->addLayout(left);
    auto* buttons = new QVBoxLayout;
    auto* umpire = new QPushButton(QStringLiteral("U>"), matchesPage);
    umpire->setObjectName(QStringLiteral("Button2"));
    auto* serviceJudge = new QPushButton(QStringLiteral("SJ>"), matchesPage);
    serviceJudge->setObjectName(QStringLiteral("Button3"));
    buttons->addStretch(1);
    buttons->addWidget(umpire);
    buttons->addWidget(serviceJudge);
    buttons->addStretch(1);
    row->addLayout(buttons);
    auto* right = new QVBoxLayout;
    FDays = new QComboBox(matchesPage);
    FDays->setObjectName(QStringLiteral("cbOfficialDay"));
    right->addWidget(FDays);
    FMatches = new QTreeWidget(matchesPage);
    FMatches->setObjectName(QStringLiteral("lvOfficialMatch"));
    FMatches->setHeaderLabels({QString(), QStringLiteral("Event"), QStringLiteral("Time"), QStringLiteral("Court"),
                               QStringLiteral("Match"), QStringLiteral("Country"),
                               QStringLiteral("Umpire/Servicejudge")});
    const int widths[] = {20, 60, 40, 30, 200, 100, 120};
    for (int c = 0; c < 7; ++c)
        FMatches->setColumnWidth(c, widths[c]);
    FMatches->setRootIsDecorated(false);
    FMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    FMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FMatches->setAcceptDrops(true);
    FMatches->viewport()->setAcceptDrops(true);
    FMatches->viewport()->installEventFilter(this);
    FMatches->installEventFilter(this);
    right->addWidget(FMatches, 1);
    row->addLayout(right, 1);
    FPageControl->addTab(matchesPage, QStringLiteral("Matches"));

    FStatistics = new QTreeWidget;
    FStatistics->setObjectName(QStringLiteral("lvOfficialStatistics"));
    FStatistics->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Country"), QStringLiteral("Umpire"), QStringLiteral("Service Judge")});
    const int statWidths[] = {140, 65, 55, 85};
    for (int c = 0; c < 4; ++c)
        FStatistics->setColumnWidth(c, statWidths[c]);
    FStatistics->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FStatistics->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    FStatistics->setRootIsDecorated(false);
    FStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPageControl->addTab(FStatistics, QStringLiteral("Statistics"));

    connect(FDays, &QComboBox::currentIndexChanged, this, [this] { cbOfficialDayChange(); });
    connect(FOfficials, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = FOfficials->selectedItems();
        FSelectedOfficial = selected.isEmpty() ? nullptr : DataOf<TOfficial>(selected.front());
        // Rows of the selected official colour its place.
        for (int i = 0; i < FMatches->topLevelItemCount(); ++i) {
            QTreeWidgetItem* match = FMatches->topLevelItem(i);
            const TMatch* m = DataOf<TMatch>(match);
            const bool marked =
                m && FSelectedOfficial && (m->FOfficial1 == FSelectedOfficial || m->FOfficial2 == FSelectedOfficial);
            const QColor colour = !marked                              ? QColor()
                                  : m->FOfficial1 == FSelectedOfficial ? QColor(0xFF, 0xFF, 0x80)
                                                                       : QColor(0x80, 0xFF, 0x80);
            match->setBackground(OfficialsColumn, colour.isValid() ? QBrush(colour) : QBrush());
        }
    });
    connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) { SearchOfficial(text); });
    connect(umpire, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(serviceJudge, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            ShowOfficialStatistics();
    });
}

TOfficialsView::~TOfficialsView() = default;

void TOfficialsView::FillOfficials()
{
    FOfficials->clear();
    FSelectedOfficial = nullptr;
    TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TOfficial* official : *t->Officials) {
        auto* row = new QTreeWidgetItem(FOfficials, {QString(), official->LFName(), CountryCode(official->FCountry)});
        row->setData(0, Qt::UserRole, DataFor(official));
    }
    FOfficials->sortItems(1, Qt::AscendingOrder);
}

void TOfficialsView::SearchOfficial(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < FOfficials->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FOfficials->topLevelItem(i);
        if (row->text(1).startsWith(text, Qt::CaseInsensitive)) {
            FOfficials->setCurrentItem(row);
            FOfficials->scrollToItem(row);
            return;
        }
    }
}

void TOfficialsView::FillDays()
{
    TTournament* t = ::Tournament;
    const QSignalBlocker block(FDays);
    FDays->clear();
    if (t) {
        const double today = std::trunc(Date());
        int chosen = 0;
        for (TTournamentDay* day : *t->TournamentDays) {
            if (std::trunc(day->FDate) == today)
                chosen = FDays->count();
            FDays->addItem(day->AsString(), DataFor(day));
        }
        FDays->setCurrentIndex(FDays->count() > 0 ? chosen : -1);
    }
    cbOfficialDayChange();
}

void TOfficialsView::cbOfficialDayChange()
{
    const auto* day = reinterpret_cast<TTournamentDay*>(FDays->currentData().value<quintptr>());
    if (!day) {
        FMatches->clear();
        return;
    }
    FMatches->setUpdatesEnabled(false);
    FMatches->clear();
    const TMatchList* scheduled = FScheduledMatches ? FScheduledMatches() : nullptr;
    if (scheduled)
        for (TMatch* match : *scheduled) {
            if (std::trunc(match->FPlayTime) != std::trunc(day->FDate))
                continue;
            auto* row = new QTreeWidgetItem(FMatches);
            row->setData(0, Qt::UserRole, DataFor(match));
            const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
            row->setText(1, event ? event->FullName() : QString());
            row->setText(2, match->PlayTimeAsString());
            row->setText(3, match->FCourt ? match->FCourt->FName : QStringLiteral(" "));
            row->setText(4, TwoLines(match->Team1(false, false, false), match->Team2(false, false, false)));
            row->setTextAlignment(4, Qt::AlignCenter);
            const auto countries = [](const TMatch* side) {
                if (!side || !side->FEntry)
                    return QString();
                QStringList codes;
                for (const TPlayer* player : {side->FEntry->FPlayer1, side->FEntry->FPlayer2})
                    if (player && player->FCountry && !codes.contains(player->FCountry->FCode))
                        codes << player->FCountry->FCode;
                return codes.join(QLatin1Char('/'));
            };
            row->setText(5, TwoLines(countries(match->FSource1), countries(match->FSource2)));
            row->setText(6, TwoLines(match->FOfficial1 ? match->FOfficial1->LFName() : QString(),
                                     match->FOfficial2 ? match->FOfficial2->LFName() : QString()));
        }
    FMatches->setUpdatesEnabled(true);
}

bool TOfficialsView::AssignOfficial(TMatch* match, TOfficial* official, int place)
{
    if (!match || !official)
        return false;
    if (match->FPlayTime != 0) {
        // The same moment to the millisecond; one question per clashing match.
        const qint64 at = qRound64(match->FPlayTime * 86400000.0);
        for (TMatch* other : *official->FMatches) {
            if (qRound64(other->FPlayTime * 86400000.0) != at)
                continue;
            if (MessageDlg(QStringLiteral("This official already has a match assigned on this time. Are you sure you "
                                          "want to assign the official to this match also?"),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return false;
        }
    }
    if (place == 1)
        match->SetOfficial1(official);
    else
        match->SetOfficial2(official);
    match->Save();
    return true;
}

void TOfficialsView::DropOfficial(const QPoint& position)
{
    QTreeWidgetItem* row = FMatches->itemAt(position);
    TMatch* match = DataOf<TMatch>(row);
    if (!match)
        return;
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    const QRect cell = FMatches->visualItemRect(row);
    const int left = FMatches->header()->sectionViewportPosition(OfficialsColumn);
    const int right = left + FMatches->header()->sectionSize(OfficialsColumn);
    if (official && position.x() >= left && position.x() < right) {
        // Delphi's div: the half is rounded toward zero.
        const int half = (cell.bottom() - cell.top()) / 2;
        const int place = position.y() < cell.top() + half ? 1 : 2;
        AssignOfficial(match, official, place);
    }
    match->Save();
    RepaintMatches();
}

void TOfficialsView::RepaintMatches()
{
    for (int i = 0; i < FMatches->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = FMatches->topLevelItem(i);
        const TMatch* m = DataOf<TMatch>(r);
        r->setText(6, TwoLines(m->FOfficial1 ? m->FOfficial1->LFName() : QString(),
                               m->FOfficial2 ? m->FOfficial2->LFName() : QString()));
    }
}

TMatch* TOfficialsView::SelectedMatch() const
{
    return DataOf<TMatch>(FMatches->currentItem());
}

void TOfficialsView::Button2Click()
{
    TMatch* match = SelectedMatch();
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    if (CheckAssignment(match, official))
        AssignOfficial(match, official, 1);
    RepaintMatches();
}

void TOfficialsView::Button3Click()
{
    TMatch* match = SelectedMatch();
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    if (CheckAssignment(match, official))
        AssignOfficial(match, official, 2);
    RepaintMatches();
}

bool TOfficialsView::CheckAssignment(const TMatch* match, const TOfficial* official) const
{
    if (match && official)
        return true;
    if (!official)
        ShowInformation(FOfficials->topLevelItemCount() == 0 ? QStringLiteral("There are no officials to assign.")
                                                             : QStringLiteral("Please select an official."));
    else
        ShowInformation(FMatches->topLevelItemCount() == 0
                            ? QStringLiteral("There are no matches on the chosen day to assign an official to.")
                            : QStringLiteral("Please select a match."));
    return false;
}

void TOfficialsView::ClearSelectedMatch()
{
    TMatch* match = SelectedMatch();
    if (!match)
        return;
    match->SetOfficial1(nullptr);
    match->SetOfficial2(nullptr);
    match->Save();
    RepaintMatches();
}

void TOfficialsView::ShowOfficialStatistics()
{
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FStatistics->setUpdatesEnabled(false);
    FStatistics->clear();
    if (TTournament* t = ::Tournament)
        for (TOfficial* official : *t->Officials) {
            int umpire = 0;
            int serviceJudge = 0;
            for (const TMatch* match : *official->FMatches) {
                if (match->FOfficial1 == official)
                    ++umpire;
                if (match->FOfficial2 == official)
                    ++serviceJudge;
            }
            auto* row = new QTreeWidgetItem(FStatistics, {official->LFName(), CountryCode(official->FCountry),
                                                          QString::number(umpire), QString::number(serviceJudge)});
            row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    FStatistics->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TOfficialsView::Clear()
{
    FOfficials->clear();
    FMatches->clear();
    FStatistics->clear();
    const QSignalBlocker block(FDays);
    FDays->clear();
    FSelectedOfficial = nullptr;
}

bool TOfficialsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FMatches && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ClearSelectedMatch();
        return true;
    }
    if (watched != FMatches->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->source() == FOfficials || drag->source() == FOfficials->viewport())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        DropOfficial(drop->position().toPoint());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}
