/*
 * Checks the prebuilt image of the dictionary tables. The program's embedded texts come with a
 * valid image, and a dictionary over them reports zero memoryBytes. An image built from a small
 * fixture reads its texts back and yields a dictionary that gives the same answers as one built
 * from those texts. Inputs that are not images read as invalid with empty texts. Fixture images
 * are copied into 64-bit words before reading, and the same checks cover FirstOccurrenceIndex
 * images.
 */
#include <vector>

#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/dictionary/TableImage.h"

// The tables' image made at build time: a dictionary of the program's own tables reads its
// indexes from it and builds nothing; an image answers what the texts answer; a changed
// table, or bytes that are no image, make the dictionary index the text itself.
class TableImageTest : public QObject
{
    Q_OBJECT

    // A fixture's image, where an image must lie: at an address divisible by eight.
    struct Image
    {
        // Keeping the bytes in quint64 words gives the storage the eight-byte alignment that an
        // image needs.
        std::vector<quint64> words;
        QByteArrayView bytes() const
        {
            return QByteArrayView(reinterpret_cast<const char *>(words.data()), qsizetype(words.size() * 8));
        }
    };
    static Image imageOf(const QByteArray &bytes)
    {
        Image image;
        // Rounds up to whole words, so 13 bytes take 2 words; resize zero-fills, so the view from
        // bytes() ends in zeros up to the next multiple of eight.
        image.words.resize(std::size_t(bytes.size() + 7) / 8);
        // An empty input leaves the vector empty, and data() may then be null, so memcpy is
        // skipped.
        if (!bytes.isEmpty())
            std::memcpy(image.words.data(), bytes.constData(), std::size_t(bytes.size()));
        return image;
    }

    static TableTexts fixture()
    {
        TableTexts t;
        t.charReadings = QStringLiteral("中zhōnɡ 行xínɡ 银yín 东dōnɡ 西xī 爱ài ");
        t.polyphoneReadings = QStringLiteral("行xing hang\r\n");
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 一行yì hánɡ \t\t\r\n");
        t.neutralToneWords = QStringLiteral("东西dōnɡ xi○");
        t.wordList = QStringLiteral("中国人民银行东西");
        t.commonChars = QStringLiteral("中 行\t");
        t.rareCharReadings = QStringLiteral("䶮yǎn 𬭬huì ");
        return t;
    }

    // Packs one dictionary's answers into a single '|'-joined string, so two dictionaries compare
    // in one QCOMPARE; a missing answer becomes an empty field instead of dereferencing an empty
    // optional.
    static QString answers(const Dictionary &d)
    {
        QStringList out;
        for (const QChar c : QStringLiteral("中爱国")) {
            const auto reading = d.lookUpReading(c);
            out << (reading ? reading->toString() : QString());
        }
        const auto pair = d.findPairReading(QStringLiteral("一行"));
        out << (pair ? pair->first.toString() + pair->second.toString() : QString());
        const auto neutral = d.findNeutralReading(QStringLiteral("东西"));
        out << (neutral ? neutral->second.toString() : QString());
        QStringList readings;
        for (const QStringView r : d.findPolyphoneReadings(QChar(0x884C))) // 行
            readings << r.toString();
        out << readings.join(QLatin1Char(',')) << QString::number(d.isListedWord(QStringLiteral("民银")))
            << QString::number(d.isListedWord(QStringLiteral("国人民")))
            << QString::number(d.isListedWord(QStringLiteral("行东西中")))
            << d.lookUpReading(QStringView(u"䶮")).value_or(QStringView()).toString()
            << d.lookUpReading(QStringView(u"𬭬")).value_or(QStringView()).toString();
        return out.join(QLatin1Char('|'));
    }

private slots:
    void programTablesBuildNothing()
    {
        const Dictionary d(TableTexts::embedded());
        QVERIFY(TableImage::embedded().isValid());
        QCOMPARE(d.lookUpReading(QChar(0x4E2D))->toString(), QStringLiteral("zhōnɡ")); // 中
        QVERIFY(d.findPairReading(QStringLiteral("银行")));
        QVERIFY(d.findNeutralReading(QStringLiteral("东西")));
        QVERIFY(!d.findPolyphoneReadings(QChar(0x884C)).isEmpty());
        QVERIFY(d.isListedWord(QStringLiteral("中国")) && d.isListedWord(QStringLiteral("中国人")));
        QVERIFY(d.rareReading(u"䶮") && d.rareReading(u"𬭬"));
        QCOMPARE(d.memoryBytes(), 0);
    }

    void imageAnswersAsTheTexts()
    {
        const TableTexts texts = fixture();
        // The second argument is stored as the tone table text, which is read back unchanged
        // below.
        const Image image = imageOf(TableImage::build(texts, QStringLiteral("a1(ā)\t")));
        const TableImage read(image.bytes());
        QVERIFY(read.isValid());
        QCOMPARE(read.text(TableImage::Text::PolyphoneWords), texts.polyphoneWords);
        QCOMPARE(read.text(TableImage::Text::ToneTable), QStringLiteral("a1(ā)\t"));
        const Dictionary fromImage(read.texts());
        const Dictionary fromTexts(texts);
        QCOMPARE(answers(fromImage), answers(fromTexts));
        // Traced on the fixture: 国 has no reading, so its field is empty; 一行 gives yì and hánɡ
        // joined; 民银 and 国人民 lie inside the word list while 行东西中 runs past its end, giving 1, 1,
        // 0.
        QCOMPARE(answers(fromTexts), QStringLiteral("zhōnɡ|ài||yìhánɡ|xi|xing,hang|1|1|0|yǎn|huì"));
        QCOMPARE(fromImage.memoryBytes(), 0);

        // A table changed after it was read from the image is indexed afresh.
        TableTexts changed = read.texts();
        // Dropping 银行 from the word readings shows that the new dictionary indexed this text: with
        // the image's index, 银行 would still be found and 一行 would still read yì.
        changed.polyphoneWords = QStringLiteral("一行yī xínɡ \t\t\r\n");
        const Dictionary d(changed);
        QCOMPARE(d.findPairReading(QStringLiteral("一行"))->first.toString(), QStringLiteral("yī"));
        QVERIFY(!d.findPairReading(QStringLiteral("银行")));
    }

    void bytesThatAreNoImage()
    {
        const QByteArray good = TableImage::build(fixture(), QString());
        // The empty array, 64 bytes of 'x', and the first half of a real image, each padded to
        // whole words by imageOf.
        for (const QByteArray &bad : {QByteArray(), QByteArray(64, 'x'), good.left(good.size() / 2)}) {
            const Image image = imageOf(bad);
            const TableImage read(image.bytes());
            QVERIFY(!read.isValid());
            QVERIFY(read.texts().charReadings.isEmpty());
            QVERIFY(!Dictionary(read.texts()).lookUpReading(QChar(0x4E2D)));
        }
        // An index image given another text, or cut short, is no index.
        const FirstOccurrenceIndex built(QStringLiteral("银行一行"), 2);
        // In 银行一行 the word 一行 first occurs at index 2, which the index read back from its image
        // must return.
        const Image index = imageOf(built.image());
        QCOMPARE(
            FirstOccurrenceIndex::fromImage(QStringLiteral("银行一行"), index.bytes()).find(QStringLiteral("一行")), 2);
        // Only the first 40 bytes of the same image are given, and the result is a null index.
        QVERIFY(FirstOccurrenceIndex::fromImage(QStringLiteral("银行一行"), index.bytes().first(40)).isNull());
    }
};

QTEST_GUILESS_MAIN(TableImageTest)
#include "TableImageTest.moc"
