// Must not compile: the core library links Qt Core only.
#include <QtWidgets/QWidget>

int coreIncludesWidgets()
{
    return sizeof(QWidget);
}
