// The screen-space renderers, one per primitive kind, called by the draw pass
// with the primitive and the vertex buffer.
#pragma once
#include <cstdint>

#include "engine/ot.h"

// An untextured screen vertex at the pixel (x, y).
inline VtxC PolyCorner(int x, int y, uint32_t color) {
    return VtxC{static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, color};
}

void PolyDrawLine(Prim* prim, uint8_t* vtx_buf);         // 2
void PolyDrawRectLine(Prim* prim, uint8_t* vtx_buf);     // 4
void PolyDrawRectFrame(Prim* prim, uint8_t* vtx_buf);    // 5
void PolyDrawTile(Prim* prim, uint8_t* vtx_buf);         // 6
void PolyDrawSprite(Prim* prim, uint8_t* vtx_buf);       // 7
void PolyDrawSpriteColor(Prim* prim, uint8_t* vtx_buf);  // 8
void PolyDrawSpriteScaled(Prim* prim, uint8_t* vtx_buf); // 11
void PolyDrawSpriteBlend(Prim* prim, uint8_t* vtx_buf);  // 13
void PolyDrawSpriteRot(Prim* prim, uint8_t* vtx_buf);    // 14
void PolyDrawTriangleG(Prim* prim, uint8_t* vtx_buf);    // 26
void PolyDrawQuadGT(Prim* prim, uint8_t* vtx_buf);       // 29
void PolyDrawText(Prim* prim, uint8_t* vtx_buf);         // 50
void PolyDrawLabels(Prim* prim, uint8_t* vtx_buf);       // 91
