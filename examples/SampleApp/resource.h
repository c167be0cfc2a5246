// resource.h : ƒŠƒ\[ƒX ID
#define IDR_MAINFRAME 128
