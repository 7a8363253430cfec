// Object00 (kind 42): the field-object anchor. Effects, items, banners and
// click markers are linked right behind it and owned by it, so that they run
// after the field and before the scene controller, and a scene change ends
// them all at once.
#pragma once

struct Gtsk;

void Object00Init(Gtsk* task);

// The end request on everything the first anchor owns, the tasks those own in
// turn included: a double swing's second blade and a swing's missile belong
// to the first blade, and pass to the anchor only after the first has ended.
void Object00EndAll();
