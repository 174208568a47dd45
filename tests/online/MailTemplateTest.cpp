/*
 * Checks the form of ExpandMailTemplate that takes a tournament name and no player: it rewrites
 * the template's lines in place, replacing name tags inside a line and swapping a header, body or
 * footer tag for the lines passed in.
 */
#include "online/MailTemplate.h"

#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(const TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// A line with the body tag is replaced whole, so the p around it goes too. The footer is null and
// its line disappears. The background is dropped from the body element.
TEST(MailTemplateTest, TagsAreReplacedAndBodyLinesInsertedAsTheyAre)
{
    TStringList html(QStringList{"<body background=\"x.png\">", "<h1><TAG:TOURNAMENTNAME> - <tag:tournamentname></h1>",
                                 "<tag:tournamentname> alone", "<TAG:PAGEHEADER>", "<p><TAG:BODY></p>",
                                 "<TAG:PAGEFOOTER>", "</body>"});
    TStringList header(QStringList{"Dear all,"});
    TStringList body(QStringList{"one<BR>", "two<BR>", "three<BR>"});
    TStringList plain(QStringList{"Welcome to <TAG:TOURNAMENTNAME>"});
    ExpandMailTemplate(html, QStringLiteral("Spring Open"), &header, &body, nullptr, &plain);
    EXPECT_EQ(Lines(html), (QStringList{"<body>", "<h1>Spring Open - Spring Open</h1>",
                                        // Only a line with the tag in capitals is looked at.
                                        "<tag:tournamentname> alone", "Dear all,<BR>", "one<BR>", "two<BR>",
                                        "three<BR>", "</body>"}));
    EXPECT_EQ(Lines(plain), QStringList{"Welcome to Spring Open"});
}

// Inserted lines are not searched again; otherwise this body would insert itself forever.
TEST(MailTemplateTest, ATagAmongTheInsertedLinesDoesNotLoop)
{
    TStringList html(QStringList{"<TAG:BODY>", "end"});
    TStringList body(QStringList{"<TAG:BODY> as text"});
    ExpandMailTemplate(html, QString(), nullptr, &body, nullptr, nullptr);
    EXPECT_EQ(Lines(html), (QStringList{"<TAG:BODY> as text", "end"}));
}

} // namespace
