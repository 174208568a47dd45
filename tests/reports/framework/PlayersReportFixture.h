#pragma once
// A players list laid out the way the program's reports use the tournament header and footer: the page-header
// band takes the header's height, and before printing the header and footer take their bands' widths and the
// header the title "Players". A4 landscape, 12.7 mm margins, one name a line.
#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TPlayersReport : public TQuickRep {
  public:
    explicit TPlayersReport(int count)
    {
        for (int i = 0; i < count; ++i)
            Names << QStringLiteral("Player %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        Page.Orientation = QPageLayout::Landscape;
        Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
        Font = QFont(QStringLiteral("DejaVu Sans"), 8);
        BeforePrint = [this](TQuickRep*, bool&) {
            Index = -1;
            Header->Width = PageHeader->Width() * 10;
            Footer->Width = PageFooter->Width() * 10;
            Header->ReportTitle = QStringLiteral("Players");
        };
        OnNeedData = [this](TQuickRep*, bool& more) { more = ++Index < Names.size(); };

        PageHeader = AddBand(rbPageHeader);
        PageHeader->Height = TQROrvaneHeader::HeaderHeight();
        Header = PageHeader->Add<TQROrvaneHeader>();
        Header->Font1 = QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
        Header->Font2 = QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);

        Detail = AddBand(rbDetail);
        Detail->Height = 6;
        auto* name = Detail->Add<TQROrvaneLabel>();
        name->Width = 800;
        name->Height = 50;
        name->OnPrint = [this](TQRCustomLabel*, QString& text) { text = Names.value(Index); };

        PageFooter = AddBand(rbPageFooter);
        PageFooter->Height = 10;
        Footer = PageFooter->Add<TQROrvaneFooter>();
        Footer->Height = 100;
    }

    // The printer pixels of a page position in millimetres.
    int X(double mm) const { return QRPrinter().XSize(mm * 10); }
    int Y(double mm) const { return QRPrinter().YSize(mm * 10); }
    // The header's rectangle on the page (right and bottom: the first pixels outside).
    int HeaderLeft() const { return X(Page.LeftMargin); }
    int HeaderTop() const { return Y(Page.TopMargin); }
    int HeaderRight() const { return X(Page.LeftMargin + PageHeader->Width()); }
    int FooterTop() const { return Y(Page.Length() - Page.BottomMargin - PageFooter->Height); }

    QStringList Names;
    int Index = -1;
    TQRBand* PageHeader;
    TQROrvaneHeader* Header;
    TQRBand* Detail;
    TQRBand* PageFooter;
    TQROrvaneFooter* Footer;
};

// The texts of a recorded page in drawing order.
inline std::vector<const TCanvasOp*> PageTextOps(const TQRPrinter& printer, int page)
{
    return printer.Page(page).Texts();
}

// The first text op with exactly this text; none when absent.
inline const TCanvasOp* FindText(const std::vector<const TCanvasOp*>& texts, const QString& text)
{
    for (const TCanvasOp* op : texts)
        if (op->Text == text)
            return op;
    return nullptr;
}

// The text op drawn right after the one with this text; none when absent or last.
inline const TCanvasOp* TextAfter(const std::vector<const TCanvasOp*>& texts, const QString& text)
{
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i]->Text == text)
            return texts[i + 1];
    return nullptr;
}

// The ops of one kind on a page.
inline std::vector<const TCanvasOp*> PageOps(const TQRPrinter& printer, int page, TCanvasOpKind kind)
{
    std::vector<const TCanvasOp*> ops;
    for (const TCanvasOp& op : printer.Page(page).Ops)
        if (op.Kind == kind)
            ops.push_back(&op);
    return ops;
}

// Keeps the texts a report hands to an export filter.
class TRecordingExport : public TQRExportFilter {
  public:
    void AddText(const TQRExportText& text) override { Items.push_back(text); }
    std::vector<TQRExportText> Items;
};

// An open tournament with its general, men's and women's information records.
class TournamentReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        T->TournamentInformations->Init();
        ASSERT_NE(T->TournamentInformation, nullptr);
    }

    std::unique_ptr<TTournament> T;
};
