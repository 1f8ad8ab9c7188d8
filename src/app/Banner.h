// The start-up banner.
#pragma once

// Prints the eighteen banner lines, each with one Print call.
void PrintBanner();
