// Must not compile: the core library links Qt Core only.
#include <QtNetwork/QNetworkAccessManager>

int coreIncludesNetwork()
{
    return sizeof(QNetworkAccessManager);
}
