/*
 * Fills twelve 256 by 256 sheets with the sprite cells of the classes. ClassSpritePlace is the one
 * mapping from class number to sheet, block origin and cell size, and MakeCharacterSheets asks it
 * for each number from 0 to 127, skipping those without a place. Every cell is drawn as its own
 * image and then copied into its block. The fallen poses go on last, in a column the blocks leave
 * free.
 */
#include "tools/assetgen/character_sheets.h"

#include "tools/assetgen/class_looks.h"
#include "tools/assetgen/creatures.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

constexpr int kFrames = 3;
// Right of the three 72-wide blocks; 216 + 32 stays within the 256-wide sheet.
constexpr int kFallenU = 216;
constexpr int kPlayerSheets = 4; // sheets 0-3 hold the player classes

// Block positions on a sheet, in the order the enemy rows fill them.
constexpr int kBlockUV[12][2] = {{0, 0},   {72, 0},   {144, 0},   {0, 64},  {72, 64},  {144, 64},
                                 {0, 128}, {72, 128}, {144, 128}, {0, 192}, {72, 192}, {144, 192}};

// The pose of a fallen player unit: lying on its back, its arms spread.
Image DrawFallen(bool female) {
    // Painted back to front: each later shape covers the ones before it, so the hair follows the
    // head and the eyes follow the hair.
    Canvas c(32, 32, kSpriteDetail);
    const Rgba cloth = female ? pal::kRose : pal::kLeather;
    const Rgba hair = female ? pal::kHairBlond : pal::kHairBrown;
    ShadedEllipse(c, 16, 27.5, 13.5, 2.2, Shade(pal::kStone, 60)); // the shadow under the body
    ShadedRect(c, 16, 23.2, 9.5, 2.2, pal::kBrown);                // legs
    ShadedRect(c, 16, 25.4, 9.0, 2.0, pal::kBrown);
    ShadedEllipse(c, 26.0, 24.6, 1.6, 1.2, pal::kDarkBrown);
    ShadedEllipse(c, 26.0, 26.6, 1.6, 1.2, pal::kDarkBrown);
    ShadedPolygon(c, {{8.6, 22.4}, {16.8, 22.6}, {16.8, 27.6}, {8.6, 27.8}}, cloth); // torso
    c.Line({10, 22.6}, {13.5, 19.2}, 2.0, cloth);                                    // arm flung up
    c.FillEllipse(13.9, 18.7, 1.2, 1.2, pal::kSkinFair);
    c.Line({10, 27.6}, {14.0, 29.8}, 2.0, cloth);
    ShadedEllipse(c, 5.6, 25.0, 3.6, 3.4, pal::kSkinFair); // head
    ShadedEllipse(c, 4.4, 24.8, 2.6, 3.5, hair);
    PixelBlock(c, 6, 23, 1, 1, pal::kInk); // closed eyes
    PixelBlock(c, 6, 26, 1, 1, pal::kInk);
    return FinishSprite(c);
}

// The table of looks is asked first; a null answer leaves the class to DrawCreature.
Image DrawCell(int cls, int frame, bool back) {
    if (const Look* look = HumanoidLook(cls)) return DrawHumanoid(*look, frame, back);
    return DrawCreature(cls, frame, back);
}

} // namespace

SpritePlace ClassSpritePlace(int cls) {
    if (cls >= 0 && cls <= 37) {
        // Eight classes a sheet, three blocks to a row: class 37 gives sheet 4 and k = 5, so u =
        // 144 and v = 64.
        const int k = cls % 8;
        return {cls / 8, 72 * (k % 3), 64 * (k / 3), 24, 32};
    }
    if (cls >= 64 && cls <= 74) return {6, kBlockUV[cls - 64][0], kBlockUV[cls - 64][1], 24, 32};
    if (cls >= 75 && cls <= 85) return {7, kBlockUV[cls - 75][0], kBlockUV[cls - 75][1], 24, 32};
    if (cls >= 86 && cls <= 97) return {8, kBlockUV[cls - 86][0], kBlockUV[cls - 86][1], 24, 32};
    if (cls >= 98 && cls <= 101) return {9, kBlockUV[cls - 98][0], kBlockUV[cls - 98][1], 24, 32};
    if (cls == 102) return {10, 0, 0, 48, 48};
    if (cls == 103) return {11, 0, 0, 48, 48};
    return {-1, 0, 0, 0, 0};
}

std::array<Image, kCharacterSheets> MakeCharacterSheets() {
    std::array<Image, kCharacterSheets> sheets{Image(256, 256), Image(256, 256), Image(256, 256),
                                               Image(256, 256), Image(256, 256), Image(256, 256),
                                               Image(256, 256), Image(256, 256), Image(256, 256),
                                               Image(256, 256), Image(256, 256), Image(256, 256)};
    for (int cls = 0; cls < 128; ++cls) {
        const SpritePlace p = ClassSpritePlace(cls);
        if (p.sheet < 0) continue;
        for (int row = 0; row < 2; ++row) {
            for (int frame = 0; frame < kFrames; ++frame) {
                // Only classes 102 and 103 have 48-wide cells, so the width picks the dragon
                // drawing.
                const Image cell =
                    p.w == 48 ? DrawDragon(cls, frame, row == 1) : DrawCell(cls, frame, row == 1);
                // Class 9 starts at (72, 0) on sheet 1, so its frame 2 facing away lands at (120,
                // 32).
                sheets[static_cast<size_t>(p.sheet)].Blit(cell, p.u + frame * p.w, p.v + row * p.h);
            }
        }
    }
    // Sheets 0 and 1 hold classes 0 to 15 and get the male figure, sheets 2 and 3 the female one.
    for (int s = 0; s < kPlayerSheets; ++s)
        sheets[static_cast<size_t>(s)].Blit(DrawFallen(s >= 2), kFallenU, 0);
    return sheets;
}
