/*
 * Brings the planning of one day from a copy's database into the matches and order-of-play cells
 * of the global Tournament. The copy's cells for the day are first gathered by match id; then its
 * matches planned on that day are read in time order, filtered by location, written to the match
 * with the same id and, where a cell was gathered, to the cell at the same planning position.
 * Everything runs inside one RunImportTransaction call, and each row that passes the filter adds a
 * line to the list shown to the user.
 */
#include "exchange/copies/ScheduleImport.h"

#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"

#include <QHash>

#include <cmath>

namespace {
// The copy's cell that holds a match, by the match's id.
struct TCopyItem {
    int Planning = 0;
    QString FreeText;
    TDateTime Time = 0;
    int Type = 0;
    bool ToFinish = false;
};
} // namespace

// The copy's values replace what stands here without comparing the two. Only rows of the copy
// drive the loop, so a match planned on this day here but not in the copy keeps its planning.
bool TScheduleImport::DoImportSchedule(TTournamentDay* day)
{
    Lines.clear();
    return RunImportTransaction([this, day] {
        TTournament& t = *::Tournament;
        // Without an order of play for the day no cells are gathered or filled, while the matches
        // themselves are still updated.
        TOrderOfPlay* oop = t.OrderOfPlays->ItemByDay(day);
        QHash<int, TCopyItem> copyItems;
        if (oop) {
            TDBQuery q(&FCopy);
            q.SetSQL(QStringLiteral("select * from orderofplayitem where orderofplay = :oop"));
            q.Parameters().ParamByName(QLatin1String("oop")).SetAsInteger(oop->ID());
            q.Open();
            for (; !q.Eof(); q.Next()) {
                const int match = q.FieldByName(QLatin1String("match")).AsInteger();
                // Cells without a match are left out, and of several cells with the same match the
                // first one read is kept.
                if (match == 0 || copyItems.contains(match))
                    continue;
                copyItems.insert(match, {q.FieldByName(QLatin1String("planning")).AsInteger(),
                                         q.FieldByName(QLatin1String("freetext")).AsString(),
                                         q.FieldByName(QLatin1String("time")).AsDateTime(),
                                         q.FieldByName(QLatin1String("orderofplaytype")).AsInteger(),
                                         q.FieldByName(QLatin1String("tofinish")).AsBoolean()});
            }
        }

        // The whole-day part of the stored planned time is the day.
        const double dayStart = std::floor(day->FDate);
        // Dates count in days with the time as a fraction: for day 45000 the range runs from 45000
        // up to but not including 45001, so 45000.75 (18:00) belongs to it and the next midnight
        // does not. The left joins keep a match whose draw or event row is missing.
        TDBQuery q(&FCopy);
        q.SetSQL(QStringLiteral(
            "select playermatch.id as matchid, playermatch.plandate as plandate, playermatch.court as court, "
            "playermatch.location as location, playermatch.matchorder as matchorder, "
            "playermatch.official1 as official1, playermatch.official2 as official2, "
            "playermatch.matchnr as matchnr, draw.name as drawname, event.name as eventname "
            "from (playermatch left join draw on playermatch.draw = draw.id) "
            "left join event on playermatch.event = event.id "
            "where playermatch.plandate >= :dayStart and playermatch.plandate < :dayEnd "
            "order by playermatch.plandate, playermatch.matchorder"));
        q.Parameters().ParamByName(QLatin1String("dayStart")).SetAsFloat(dayStart);
        q.Parameters().ParamByName(QLatin1String("dayEnd")).SetAsFloat(dayStart + 1);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TMatch* m = t.Matches->ItemByID(q.FieldByName(QLatin1String("matchid")).AsInteger());
            TCourt* court = t.Courts->ItemByID(q.FieldByName(QLatin1String("court")).AsInteger());
            TLocation* location = t.Locations->ItemByID(q.FieldByName(QLatin1String("location")).AsInteger());
            // The court decides the location when there is one; the row's own location counts only
            // for a match without a court. With neither, the filter is asked with null. When no
            // filter is set, every row passes.
            const TLocation* filter = court ? court->FLocation : location;
            if (LocationTicked && !LocationTicked(filter))
                continue;
            const TDateTime planDate = q.FieldByName(QLatin1String("plandate")).AsDateTime();
            if (m) {
                m->SetPlayTime(planDate);
                m->SetCourt(court);
                m->SetLocation(location);
                m->FMatchOrder = q.FieldByName(QLatin1String("matchorder")).AsInteger();
                // When officials are not wanted, those already on the match stay.
                if (ImportOfficials) {
                    m->SetOfficial1(t.Officials->ItemByID(q.FieldByName(QLatin1String("official1")).AsInteger()));
                    m->SetOfficial2(t.Officials->ItemByID(q.FieldByName(QLatin1String("official2")).AsInteger()));
                }
                m->Save();
                const auto item = copyItems.constFind(m->ID());
                if (oop && item != copyItems.constEnd()) {
                    for (int i = 0; i < oop->FOrderOfPlayItems->Count(); ++i) {
                        TOrderOfPlayItem* own = oop->FOrderOfPlayItems->Get(i);
                        // The cell is found by its position in the grid, not by the match it holds
                        // now, and only the first cell at that position is filled.
                        if (own->FPlanning != item->Planning)
                            continue;
                        own->SetMatch(m);
                        own->FText = item->FreeText;
                        own->FTime = item->Time;
                        own->FOrderOfPlayType = item->Type;
                        own->FToFinish = item->ToFinish;
                        own->Save();
                        break;
                    }
                }
            }
            QString caption = q.FieldByName(QLatin1String("eventname")).AsString();
            const QString drawName = q.FieldByName(QLatin1String("drawname")).AsString();
            // An event and draw of the same name are shown once: "MS" with draw "MS" and match 12
            // gives "MS - 12", with draw "Group A" it gives "MS - Group A - 12".
            if (drawName != caption)
                caption += QStringLiteral(" - ") + drawName;
            const TScheduleImportLine line{
                QStringLiteral("%1 - %2").arg(caption).arg(q.FieldByName(QLatin1String("matchnr")).AsInteger()),
                DateTimeToStr(planDate)};
            Lines.append(line);
            if (OnLine)
                OnLine(line);
        }
    });
}
