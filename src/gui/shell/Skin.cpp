/*
 * Loads a style sheet file into memory and sets it on a window.
 */
#include "gui/shell/Skin.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QWidget>

bool Skin::load(const QString &filePath)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decode(QStringDecoder::Utf8);
    QString styleSheet = decode(file.readAll());
    if (decode.hasError())
        return false;
    // Both fields change only after the open and the UTF-8 decoding succeed, so any failure leaves
    // the earlier skin intact.
    m_filePath = filePath;
    m_styleSheet = std::move(styleSheet);
    return true;
}

void Skin::applyTo(QWidget &window) const
{
    window.setStyleSheet(m_styleSheet);
}
