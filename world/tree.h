// Tree (kind 33): a billboard planted by the field generator. Creation
// parameters: param[1] the variant, param[5] x, param[7] z.
#pragma once

struct Gtsk;

void TreeInit(Gtsk* task);
