// Advertisement (kind 43): the town's signboard, put up for gold; recruits
// walk into town while one stands. Creation parameters: param[1] the
// variant, param[5] x, param[7] z.
#pragma once

struct Gtsk;

void AdvertisementInit(Gtsk* task);
