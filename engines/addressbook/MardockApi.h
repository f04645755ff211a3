#pragma once

// What the Mardock library exports: the classes marked with it, nothing else
// (the library builds with hidden visibility).
#define MARDOCK_API __attribute__((visibility("default")))
