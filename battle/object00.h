// Object00 (kind 42): the field-object anchor. Effects, items, banners and
// click markers are linked right behind it and owned by it, so that they run
// after the field and before the scene controller, and a scene change ends
// them all with one end request on its children.
#pragma once

struct Gtsk;

void Object00Init(Gtsk* task);
