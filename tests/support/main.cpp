// main.cpp -- every test process starts the library without a display: unit
// tests draw into memory bitmaps, end-to-end tests draw the text they expect.
#include "datwriter.h"

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (InitDataWriter() != 0)
    {
        fprintf(stderr, "cannot start the library headless\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
