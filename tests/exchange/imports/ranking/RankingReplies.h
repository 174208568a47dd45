/*
 * Assembles XML replies in memory, so a test can produce one from plain values. The constructor
 * creates the root element, which the other methods rely on; after that, a caller passes a parent
 * node to AddRanking or AddCategory, which hangs one complete subtree under it and returns its top
 * node for further additions. Rankings nest their publications in a group of their own, while
 * categories hold their player rows directly.
 */
#pragma once
// Replies of the online service's ranking requests, built with the envelope's own writers: a ranking list,
// and a downloaded ranking whose category nodes hold ranked rows.
#include "foundation/OrvaneXML.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <vector>

struct TTestRankedRow {
    QString P1, P2;
    int Rank = 0;
    double Points = 0;
    int ProtectedRank = 0;
};

// The defaults let a test fill in only the fields it is about. Rows may stay empty, which gives a
// category node without players.
struct TTestCategoryNode {
    QString Name;
    int Gender = 1, GameType = 1, MinAge = 0, MaxAge = 0;
    std::vector<TTestRankedRow> Rows;
};

class TTestReply : public TOrvaneXml {
  public:
    TTestReply()
    {
        // The new element has to be registered as the root first, because the next line reaches it
        // through XmlRoot().
        SetXmlRoot(XmlDoc()->Document()->Nodes().Add(QStringLiteral("ORVANEXML")));
        XmlRoot()->Attributes().AddAttribute(QStringLiteral("VERSION"), QStringLiteral("1.0"));
    }
    // A ranking with its publications (year, week, date, code).
    TXMLNode* AddRanking(TXMLNode* result, const QString& name, const QString& code, bool isDefault,
                         const std::vector<std::tuple<int, int, TDateTime, QString>>& publications)
    {
        TXMLNode* ranking = AddGroup(result, QStringLiteral("Ranking"));
        AddStringItem(ranking, QStringLiteral("Name"), name);
        AddStringItem(ranking, QStringLiteral("Code"), code);
        AddBooleanItem(ranking, QStringLiteral("Default"), isDefault);
        // The group is added before the loop, so a ranking with no publications still has an empty
        // Publications node.
        TXMLNode* group = AddGroup(ranking, QStringLiteral("Publications"));
        for (const auto& [year, week, date, pubCode] : publications) {
            TXMLNode* p = AddGroup(group, QStringLiteral("Publication"));
            AddIntegerItem(p, QStringLiteral("YearNr"), year);
            AddIntegerItem(p, QStringLiteral("WeekNr"), week);
            AddDateTimeItem(p, QStringLiteral("PublicationDate"), date);
            AddStringItem(p, QStringLiteral("Code"), pubCode);
        }
        return ranking;
    }
    TXMLNode* AddCategory(TXMLNode* result, const TTestCategoryNode& c)
    {
        TXMLNode* node = AddGroup(result, QStringLiteral("Category"));
        AddStringItem(node, QStringLiteral("Name"), c.Name);
        AddIntegerItem(node, QStringLiteral("GenderID"), c.Gender);
        AddIntegerItem(node, QStringLiteral("GameTypeID"), c.GameType);
        AddIntegerItem(node, QStringLiteral("Min_Age"), c.MinAge);
        AddIntegerItem(node, QStringLiteral("Max_Age"), c.MaxAge);
        // Level and para class are the same for each category built here; a test cannot vary them
        // through TTestCategoryNode.
        AddIntegerItem(node, QStringLiteral("LevelID"), -1);
        AddIntegerItem(node, QStringLiteral("ParaClassID"), 0);
        // Rows are written in vector order and Rank is taken as given, so a test can supply ties,
        // gaps or unsorted ranks.
        for (const TTestRankedRow& r : c.Rows) {
            TXMLNode* row = AddGroup(node, QStringLiteral("Player"));
            AddStringItem(row, QStringLiteral("P1MemberID"), r.P1);
            AddStringItem(row, QStringLiteral("P2MemberID"), r.P2);
            AddIntegerItem(row, QStringLiteral("Rank"), r.Rank);
            AddFloatItem(row, QStringLiteral("Points"), r.Points);
            AddIntegerItem(row, QStringLiteral("ProtectedRank"), r.ProtectedRank);
        }
        return node;
    }
};
