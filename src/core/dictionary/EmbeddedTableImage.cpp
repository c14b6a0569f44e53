#include "core/dictionary/TableImage.h"

// The image the build made of the tables in data/ (YYX_TABLE_IMAGE names its file), placed
// in the program's read-only data, where a start reads it without a copy.
__asm__(".pushsection .rodata\n"
        ".balign 64\n"
        ".globl yyx_table_image_begin\n"
        ".hidden yyx_table_image_begin\n"
        "yyx_table_image_begin:\n"
        ".incbin \"" YYX_TABLE_IMAGE "\"\n"
        ".globl yyx_table_image_end\n"
        ".hidden yyx_table_image_end\n"
        "yyx_table_image_end:\n"
        ".popsection\n");

extern "C" const char yyx_table_image_begin[];
extern "C" const char yyx_table_image_end[];

const TableImage &TableImage::embedded()
{
    static const TableImage image(QByteArrayView(yyx_table_image_begin, yyx_table_image_end - yyx_table_image_begin));
    return image;
}
