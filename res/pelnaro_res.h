#pragma once
// Pelnaro's resources as one table for the framework: the two dialog templates, the string table
// and the icon.

#include "framework/resources.h"

const RESOURCETABLE& PelnaroResources();
