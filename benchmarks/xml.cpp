// Reading a 20 MB ORVANEXML message into our document model against Qt's DOM, and writing it again.
#include "foundation/OrvaneXML.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {

// The target is approximate: only the Match groups count towards it, not the header around them,
// and the last group may overshoot.
QString BuildMessage(qsizetype targetChars)
{
    TOrvaneXml m(LOCALE_EN_US);
    TXMLNode* root = m.XmlDoc()->Document()->Nodes().Add(QStringLiteral("ORVANEXML"));
    root->Attributes().AddAttribute(QStringLiteral("VERSION"), QStringLiteral("1.0"));
    TXMLNode* version = m.AddGroup(m.AddGroup(root, QStringLiteral("Header")), QStringLiteral("Version"));
    m.AddIntegerItem(version, QStringLiteral("Hi"), 2);
    m.AddIntegerItem(version, QStringLiteral("Lo"), 1);
    TXMLNode* action = m.AddGroup(root, QStringLiteral("Action"));
    m.AddStringItem(action, QStringLiteral("ID"), QStringLiteral("UPLOADMATCHES"));
    TXMLNode* matches = m.AddGroup(action, QStringLiteral("Matches"));
    qsizetype size = 0;
    for (int i = 0; size < targetChars; ++i) {
        TXMLNode* g = m.AddGroup(matches, QStringLiteral("Match"));
        m.AddIntegerItem(g, QStringLiteral("ID"), i);
        // Ampersand, quotes and angle brackets force the writer to escape and the readers to
        // unescape; the ü makes the UTF-8 size differ from the character count.
        m.AddStringItem(g, QStringLiteral("Player1"), QStringLiteral("M\u00fcller & \"Sons\" <%1>").arg(i));
        m.AddStringItem(g, QStringLiteral("Player2"), QStringLiteral("O'Brien-Smith, Jonathan"));
        m.AddStringItem(g, QStringLiteral("Score"), QStringLiteral("6-4 3-6 7-6(5)"));
        m.AddBooleanItem(g, QStringLiteral("Finished"), i % 3 == 0);
        m.AddFloatItem(g, QStringLiteral("Duration"), 1.25 + i * 0.001);
        // Date-times count in days, so .5 is noon and each i adds one minute: i = 90 gives 13:30.
        m.AddDateTimeItem(g, QStringLiteral("Start"), 46000.5 + i / 1440.0);
        m.AddTimeItem(g, QStringLiteral("Court"), 0.4375);
        size += g->AsString().size();
    }
    return m.AsUnicodeString();
}

// The best of a few runs of f; before each run, prepare (untimed) frees what the last run built.
template <class P, class F> double BestSeconds(int runs, P prepare, F f)
{
    // Larger than any real run, so the first measurement replaces it.
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        f();
        // The minimum is the run least disturbed by other load on the machine.
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main()
{
    const QString text = BuildMessage(20 * 1000 * 1000);
    const double mb = text.toUtf8().size() / 1e6;
    std::printf("message: %.1f MB UTF-8, %lld characters\n", mb, (long long)text.size());

    std::unique_ptr<TSimpleXML> ours;
    // The object from the last run stays alive in ours, because the write measurement below
    // serialises it.
    const double oursSec = BestSeconds(
        3, [&] { ours = std::make_unique<TSimpleXML>(); }, [&] { ours->LoadFromString(text); });
    std::unique_ptr<QDomDocument> dom;
    const double domSec = BestSeconds(
        3, [&] { dom = std::make_unique<QDomDocument>(); },
        [&] {
            if (!dom->setContent(text))
                std::printf("QDomDocument refused the message\n");
        });
    QString written;
    // Needs the document that the last LoadFromString left in ours, so it has to come after the
    // reading runs.
    const double writeSec = BestSeconds(
        3, [&] { written.clear(); }, [&] { written = ours->AsString(); });

    std::printf("TSimpleXML.LoadFromString   %8.3f s  %8.1f MB/s\n", oursSec, mb / oursSec);
    std::printf("QDomDocument.setContent     %8.3f s  %8.1f MB/s\n", domSec, mb / domSec);
    std::printf("TSimpleXML.AsString         %8.3f s  %8.1f MB/s\n", writeSec, mb / writeSec);
    // Time ratio turned into speed: 2 s for Qt against 1 s for ours prints 2.00x.
    std::printf("reading: ours is %.2fx the speed of QDomDocument (%s)\n", domSec / oursSec,
                oursSec <= domSec ? "at least as fast" : "SLOWER");
    // Round-trip check on the last written text; a difference is only printed and the exit code
    // stays 0.
    std::printf("written text %s the message\n", written == text ? "equals" : "DIFFERS FROM");
    return 0;
}
