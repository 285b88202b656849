// The figure records of SKYDRAFT.LIN: which star each step of a record names.
#pragma once

#include <string>

// The identifier a figure step searches: prefix + key, with the two fixed
// substitutions PEGPEG -> ALPAND and LACLAC -> HR8485.
std::string figureStarId(const std::string& prefix, const std::string& key);
