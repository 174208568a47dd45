/*
 * Gives a PDF writer its common properties and writes the XMP metadata that goes with them.
 * InitPdfDocument has to run first, because it stores the creation time that WritePdfXmp reads
 * again when SetPdfTitle rebuilds the metadata.
 */
#include "reports/framework/DrawPrinterPreview.h"

#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QVariant>

namespace {

// The creation time is kept on the writer so that a later title change writes the same metadata.
const char* const PdfCreatedProperty = "zjPdfCreated";

// Escapes the characters that have a meaning in XML, so a title with an ampersand or an angle
// bracket keeps the metadata well-formed.
QString XmpText(const QString& text)
{
    return text.toHtmlEscaped();
}

void WritePdfXmp(QPdfWriter& pdf)
{
    const QDateTime created = pdf.property(PdfCreatedProperty).toDateTime();
    QString xmp;
    xmp += QStringLiteral("<?xpacket begin=\"\xFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    // An untitled document gets no title element at all instead of an empty one.
    if (!pdf.title().isEmpty())
        xmp += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                   .arg(XmpText(pdf.title()));
    // All three values are filled in by one call, so a percent sign followed by a digit in one of
    // them is not taken for a placeholder. The conversion to a fixed offset makes the ISO text
    // carry the time zone.
    xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n"
                          "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
                          "<xmp:CreateDate>%3</xmp:CreateDate>\n"
                          "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
               .arg(XmpText(PdfAuthor()), XmpText(pdf.creator()),
                    created.toOffsetFromUtc(created.offsetFromUtc()).toString(Qt::ISODate));
    pdf.setDocumentXmpMetadata(xmp.toUtf8());
}

} // namespace

QString PdfAuthor()
{
    return QStringLiteral("https://www.orvanelumetry.com");
}

void InitPdfDocument(QPdfWriter& pdf)
{
    pdf.setCreator(ApplicationTitle());
    pdf.setProperty(PdfCreatedProperty, Clock().CurrentDateTime());
    QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    a4.setMode(QPageLayout::FullPageMode);
    pdf.setPageLayout(a4);
    WritePdfXmp(pdf);
}

void SetPdfTitle(QPdfWriter& pdf, const QString& title)
{
    pdf.setTitle(title);
    WritePdfXmp(pdf);
}
