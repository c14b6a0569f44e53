#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Usage: yinyunxing-convert [options] [FILE...]\n";
    return 0;
}
