// The gold account of one owner: running totals of the treasury's flows, counted beside the
// arithmetic that moves the gold, so that keeping it changes nothing in the economy.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

struct GoldLedger {
  double grundsteuer = 0;    // land tax paid by the owner's buildings (in)
  double miete = 0;          // rent paid by residents (in)
  double nahrung = 0;        // food sold to residents (in)
  double mineGold = 0;      // gold bought from gold mines by market workers (in)
  double wages = 0;         // wages of market workers, paid by the treasury (out)
  double purchases = 0;      // goods bought by market workers (out)
  long workSteps = 0;  // residents' work steps
};
