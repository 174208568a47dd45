#pragma once
// Reads a PDF file back through the poppler tools (pdfinfo, pdftotext, pdftoppm), which tools/install-deps
// installs.
#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct PdfToolResult {
    bool Ran = false;
    QString Output;
};

inline PdfToolResult RunPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    PdfToolResult result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return result;
    result.Ran = true;
    result.Output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// pdfinfo's field (e.g. "Pages", "Creator", "Page size"), trimmed; empty when pdfinfo failed or lacks it.
inline QString PdfInfoField(const PdfToolResult& info, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info.Output);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

inline PdfToolResult PdfInfo(const QString& file, const QStringList& options = {})
{
    return RunPdfTool(QStringLiteral("pdfinfo"), options + QStringList{file});
}

// The text of the document in reading order, laid out as on the page.
inline PdfToolResult PdfText(const QString& file)
{
    return RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// Each page of the document as a picture at the resolution given (dots per inch); empty when pdftoppm
// failed.
inline QList<QImage> PdfPages(const QString& file, int resolution = 36)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    const QStringList arguments = {QStringLiteral("-r"), QString::number(resolution), QStringLiteral("-png"), file,
                                   prefix};
    if (!folder.isValid() || !RunPdfTool(QStringLiteral("pdftoppm"), arguments).Ran)
        return {};
    QList<QImage> pages;
    const QStringList names = QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

// The paper of the document's pages: "L" for landscape, "P" for portrait, once for each run of pages on the
// same paper ("LP": landscape pages, then portrait ones); empty when pdfinfo failed.
inline QString PdfPageShapes(const QString& file)
{
    const PdfToolResult info =
        PdfInfo(file, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99999")});
    QString shapes;
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+)"),
                                  QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(info.Output); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QChar shape = m.captured(1).toDouble() > m.captured(2).toDouble() ? QLatin1Char('L') : QLatin1Char('P');
        if (!shapes.endsWith(shape))
            shapes += shape;
    }
    return shapes;
}
