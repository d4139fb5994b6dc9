#include <gtest/gtest.h>
#include "text/texto.hpp"
TEST(Texto, placeholder) { EXPECT_EQ(quelvora::texto::Espacos(2), "  "); }
