// Tournament messages: finding a message by the GUID the online service reports, the table part of
// the HTML body, and the orders of the message views.
#include "tests/model/ModelFixture.h"

#include <map>

namespace {

class MessagesTest : public ModelTest {
protected:
    // Goes through the tournament's own collection, so the message can be found by FindGUID and
    // already has its FGUID when Add returns.
    TTournamentMessage* AddMessage(TDateTime created = 0, const QString& subject = {})
    {
        TTournamentMessage* message = T->TournamentMessages->Add();
        message->FCreated = created;
        message->FSubject = subject;
        return message;
    }

    // Lines numbered from 1, "line N" unless given, joined by the break.
    static QString NumberedLines(int count, const std::map<int, QString>& special, const QString& lineBreak)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << (special.count(i) ? special.at(i) : QStringLiteral("line %1").arg(i));
        return lines.join(lineBreak);
    }
};

TEST_F(MessagesTest, FindGUIDMatchesTheWholeGUIDWithOrWithoutBracesInItsOwnCase)
{
    AddMessage();
    TTournamentMessage* message = AddMessage();
    const QString guid = message->FGUID;
    // 36 characters and two braces make 38, which is why mid(1, 36) cuts out the bare form.
    ASSERT_EQ(guid.size(), 38);
    ASSERT_EQ(guid, guid.toUpper());
    const QString bare = guid.mid(1, 36);

    EXPECT_EQ(T->TournamentMessages->FindGUID(guid), message);
    EXPECT_EQ(T->TournamentMessages->FindGUID(bare), message);
    EXPECT_EQ(T->TournamentMessages->FindGUID(guid.toLower()), nullptr);
    EXPECT_EQ(T->TournamentMessages->FindGUID(bare.toLower()), nullptr);
    // The parts are 8 characters, then 4 that start at index 9, behind the hyphen at index 8. A
    // part of a GUID must find nothing, and neither may an empty text or a pair of empty braces.
    EXPECT_EQ(T->TournamentMessages->FindGUID(bare.left(8)), nullptr);
    EXPECT_EQ(T->TournamentMessages->FindGUID(bare.mid(9, 4)), nullptr);
    EXPECT_EQ(T->TournamentMessages->FindGUID(QString()), nullptr);
    EXPECT_EQ(T->TournamentMessages->FindGUID("{}"), nullptr);
}

TEST_F(MessagesTest, AMessageCodeInPlaceOfTheGUIDIsFoundWholeOnly)
{
    // Added first and containing 4711, so a search for a substring would stop here instead of at
    // the uploaded message.
    TTournamentMessage* longer = AddMessage();
    longer->FGUID = "14711";
    TTournamentMessage* uploaded = AddMessage();
    uploaded->FGUID = "4711";

    EXPECT_EQ(T->TournamentMessages->FindGUID("4711"), uploaded);
    EXPECT_EQ(T->TournamentMessages->FindGUID("14711"), longer);
    EXPECT_EQ(T->TournamentMessages->FindGUID("471"), nullptr);
}

TEST_F(MessagesTest, TheHTMLBodyIsTheTablePartWithCRLFLines)
{
    const std::map<int, QString> table{{3, "<TABLE border=1>"}, {5, "<table>"}, {6, "</table>"}, {9, "  </TABLE>"}};
    QStringList expected;
    for (int i = 3; i <= 9; ++i)
        expected << (table.count(i) ? table.at(i) : QStringLiteral("line %1").arg(i));
    const QString body = expected.join("\r\n") + "\r\n";

    TTournamentMessage* message = AddMessage();
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        message->FHTML = NumberedLines(12, table, lineBreak);
        EXPECT_EQ(message->HTMLBody(), body) << "break " << QByteArray(lineBreak).toHex().constData();
    }

    // A table that is never closed, or whose closing tag comes before the opening one, gives an
    // empty body rather than a part of the text.
    message->FHTML = NumberedLines(12, {{3, "<TABLE>"}}, "\r\n");
    EXPECT_EQ(message->HTMLBody(), "");
    message->FHTML = NumberedLines(12, {{3, "</TABLE>"}, {9, "<TABLE>"}}, "\r\n");
    EXPECT_EQ(message->HTMLBody(), "");
    // There is no line break in this input: the line holding both tags is returned whole, and the
    // CRLF at its end is added by HTMLBody.
    message->FHTML = "<table><tr><td>x</td></tr></table>";
    EXPECT_EQ(message->HTMLBody(), "<table><tr><td>x</td></tr></table>\r\n");
    message->FHTML.clear();
    EXPECT_EQ(message->HTMLBody(), "");
}

TEST_F(MessagesTest, TheViewComparisonsOrderByTheirColumn)
{
    const TDateTime day = EncodeDate(2026, 5, 1);
    // A TDateTime counts days, so one millisecond is 1 / 86400000 and this is half of one.
    const TDateTime halfMillisecond = 0.5 / 86400000.0;
    TTournamentMessage* a = AddMessage(day, "match times");
    TTournamentMessage* b = AddMessage(day + 1, "Match Times");
    // 100 against 2 tells numbers from texts: as texts, "100" would sort before "2".
    a->FStatus = 100;
    b->FStatus = 2;
    b->FSent = day;

    EXPECT_GT(TTournamentMessageList::CompareStatus(a, b), 0);
    EXPECT_LT(TTournamentMessageList::CompareStatus(b, a), 0);
    EXPECT_EQ(TTournamentMessageList::CompareCreated(a, b), -1);
    EXPECT_EQ(TTournamentMessageList::CompareCreated(b, a), 1);
    EXPECT_EQ(TTournamentMessageList::CompareSent(a, b), -1);
    EXPECT_EQ(TTournamentMessageList::CompareSubject(a, b), 0);
    // Half a millisecond apart counts as the same moment, so the comparison isn't a plain one of
    // the two doubles.
    b->FCreated = day + halfMillisecond;
    EXPECT_EQ(TTournamentMessageList::CompareCreated(a, b), 0);

    // Family name first, ignoring case; a message without player counts as no name.
    TPlayer* smithAnn = AddPlayer("smith", gdWomen);
    smithAnn->FFirstName = "Ann";
    TPlayer* smithBob = AddPlayer("Smith", gdMen);
    smithBob->FFirstName = "Bob";
    // The family names are equal apart from case, so Bob against Ann decides and a comes last.
    a->SetPlayer(smithBob);
    b->SetPlayer(smithAnn);
    EXPECT_GT(TTournamentMessageList::ComparePlayer(a, b), 0);
    smithBob->FFirstName = "ann";
    EXPECT_EQ(TTournamentMessageList::ComparePlayer(a, b), 0);
    a->SetPlayer(nullptr);
    EXPECT_LT(TTournamentMessageList::ComparePlayer(a, b), 0);
}

TEST_F(MessagesTest, SortCreatedDescPutsTheNewestFirst)
{
    const TDateTime today = EncodeDate(2026, 5, 2) + EncodeTime(9, 0, 0, 0);
    TTournamentMessage* yesterday = AddMessage(today - 1);
    TTournamentMessage* now = AddMessage(today);
    TTournamentMessage* lastWeek = AddMessage(today - 7);
    // Same day as now but an hour later, so the time of day has to count as well as the date.
    TTournamentMessage* later = AddMessage(today + EncodeTime(1, 0, 0, 0));
    TTournamentMessageList list;
    for (TTournamentMessage* m : {yesterday, now, lastWeek, later})
        list.Add(m);
    list.SortCreated_Desc();
    EXPECT_EQ(list.Items(), (std::vector<TTournamentMessage*>{later, now, yesterday, lastWeek}));
}

}  // namespace
