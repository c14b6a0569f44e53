// The HTML and Word exports on a real text, in process.
//   document-bench FILE [FOLDER]   (UTF-8 text; bench/document-bench.sh makes one)
// Prints the time of the page for the first 1 MiB of the text and of the .docx for its first
// 100,000 characters (and of 100,000 of its hanzi), the bytes of document XML per field,
// and the longest time between two characters (what 停止 may have to wait in the window,
// besides the events). Writes the documents into FOLDER when given, for LibreOffice.
#include <cstdio>

#include <QElapsedTimer>
#include <QFile>

#include "BenchSupport.h"
#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/ExportHost.h"
#include "core/text/TextDecoding.h"

namespace {

// What the window does, minus drawing: it looks at the clock before every character and
// would let events run every 20 ms. Keeps the longest gap between two characters.
class TimingHost final : public ExportHost
{
public:
    TimingHost() { m_clock.start(); }

    bool keepGoing() override
    {
        const qint64 now = m_clock.nsecsElapsed();
        longestGapNs = qMax(longestGapNs, now - m_last);
        m_last = now;
        if (now - m_lastYield >= 20'000'000) {
            m_lastYield = now;
            ++yields;
        }
        return true;
    }
    void reportProgress(qsizetype done, qsizetype total) override
    {
        m_done = done;
        m_total = total;
    }

    qint64 longestGapNs = 0;
    int yields = 0;

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastYield = 0;
    qsizetype m_done = 0;
    qsizetype m_total = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: document-bench FILE [FOLDER]\n");
        return 2;
    }
    const QByteArray bytes = BenchSupport::firstMebibyteOfLines(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = TextDecoding::withCrLf(TextDecoding::utf8(bytes).text);
    const Dictionary dictionary(TableTexts::embedded());

    {
        TimingHost host;
        QElapsedTimer timer;
        timer.start();
        const std::optional<QByteArray> page = DocumentExport::htmlPage(dictionary, text, 17, host);
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("page: %.2f MB of UTF-8 (%lld characters) in %.3f s, %.1f MB of GBK; longest gap between two "
                    "characters %.2f ms\n",
                    bytes.size() / 1048576.0, static_cast<long long>(text.size()), seconds, page->size() / 1048576.0,
                    host.longestGapNs / 1e6);
    }

    // The text as it comes (many man pages are half ASCII), and its hanzi alone with its line
    // breaks: every character but CR LF a field. (A paragraph of many thousand fields
    // takes LibreOffice minutes to lay out.)
    QString hanzi;
    for (const QChar c : text) {
        if (hanzi.size() >= 100'000)
            break;
        if ((c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c == u'\r' || c == u'\n')
            hanzi += c;
    }
    const struct
    {
        const char *name;
        QString text;
        const char *file;
    } documents[] = {{"docx", text.first(qMin<qsizetype>(100'000, text.size())), "100k.docx"},
                     {"docx, hanzi only", hanzi, "100k-hanzi.docx"}};
    for (const auto &d : documents) {
        TimingHost host;
        QElapsedTimer timer;
        timer.start();
        const DocumentExport::WordDocument document =
            DocumentExport::wordDocument(dictionary, d.text, WordDocumentSettings(), host);
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("%s: %lld characters in %.3f s: %lld fields, document XML %.1f MB = %.0f bytes a field, "
                    ".docx %.2f MB; longest gap between two characters %.2f ms\n",
                    d.name, static_cast<long long>(d.text.size()), seconds, static_cast<long long>(document.fields),
                    document.documentXmlBytes / 1048576.0,
                    document.fields ? double(document.documentXmlBytes) / document.fields : 0.0,
                    document.docx.size() / 1048576.0, host.longestGapNs / 1e6);
        if (argc > 2) {
            QFile out(QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + QLatin1String(d.file));
            if (!out.open(QIODevice::WriteOnly) || out.write(document.docx) != document.docx.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
                return 1;
            }
        }
    }
    std::printf("peak memory: %.1f MB\n", BenchSupport::peakKb() / 1024.0);
    return 0;
}
