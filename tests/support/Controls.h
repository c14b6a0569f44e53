#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QtGlobal>

// The control of that object name among parent's descendants. A missing one ends the
// test program with a message that names it, rather than a crash on a null pointer
// somewhere later; a test that checks for absence uses findChild itself.
template <typename T = QWidget> T *control(const QObject &parent, QAnyStringView name)
{
    T *found = parent.findChild<T *>(name.toString());
    if (!found)
        qFatal("no control %s of type %s under %s", qPrintable(name.toString()), T::staticMetaObject.className(),
               qPrintable(parent.objectName()));
    return found;
}
