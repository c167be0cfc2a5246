/* Shapes.h : 図形の型と定数の定義 */
#ifndef SHAPES_H
#define SHAPES_H

typedef struct tagSHAPEPOINT {
	int x;      /* 横位置 */
	int y;      /* 縦位置 */
} SHAPEPOINT, *LPSHAPEPOINT;

enum ShapeKind { SHAPE_NONE, SHAPE_LINE, SHAPE_RECT = 10, SHAPE_ELLIPSE };

struct ShapeStyle { unsigned long color; int width; };

typedef unsigned char SHAPE_FLAGS[8];
typedef void (*SHAPE_CALLBACK)(int kind);

extern "C" {

extern int ShapeCount(void);
extern void ShapeReset(int kind);	// 全図形を初期化する

}

int g_nShapeTotal, g_anShapeCount[4];
const double SHAPE_SCALE = 1.5;

#endif /* SHAPES_H */
