/*
 * Hands out the embedded image's tables as texts, and its tone table as a QString over the image's
 * bytes.
 */
#include "core/dictionary/TableTexts.h"

#include "core/dictionary/TableImage.h"

TableTexts TableTexts::embedded()
{
    return TableImage::embedded().texts();
}

QString TableTexts::embeddedToneTable()
{
    const QStringView text = TableImage::embedded().text(TableImage::Text::ToneTable);
    return QString::fromRawData(text.data(), text.size());
}
