#include "calc/calc.h"

#include <gtest/gtest.h>
