/* Defines a constant and forward-declares CNewView, which stays incomplete here. */
#define NEW_MODE 3
class CNewView;
