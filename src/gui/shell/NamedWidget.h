#pragma once

#include <utility>

#include <QAnyStringView>

// A new widget with the object name it is designed with ("Label4", "Command20"), by
// which skins and tests find it; the arguments go to its constructor:
//   named<QLabel>("SkinLabel1", QStringLiteral("文件名"), this)
template <typename Widget, typename... Arguments> Widget *named(QAnyStringView objectName, Arguments &&...arguments)
{
    auto *widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(objectName.toString());
    return widget;
}
