// COM interfaces in the forms of MIDL output and of the DECLARE_INTERFACE
// macros, with the structures and functions around them.
#pragma once

// Declared ahead of the interface so that the plain name can be used as a type, as it must be in
// C.
typedef interface IShapeSink IShapeSink;

MIDL_INTERFACE("8D4A1B2C-0000-0000-C000-000000000046")
IShapeSink : public IUnknown
{
public:
	virtual HRESULT STDMETHODCALLTYPE OnShapeAdded(int nId) = 0;
	virtual HRESULT STDMETHODCALLTYPE OnShapeRemoved(int nId) = 0;
};

// DECLSPEC_NOVTABLE leaves out the vtable set-up for this class itself, which works only because
// it is never instantiated on its own.
interface DECLSPEC_UUID("11112222-3333-4444-5555-666677778888") DECLSPEC_NOVTABLE
IShapeStore : public IUnknown
{
	STDMETHOD(Load)(THIS_ LPCWSTR pszPath) PURE;
	STDMETHOD_(ULONG, Count)(THIS) PURE;
};

#undef INTERFACE
// In C builds THIS_ and THIS declare a pointer of type INTERFACE, so the name must be set before
// the interface.
#define INTERFACE IShapeEnum
DECLARE_INTERFACE_(IShapeEnum, IUnknown)
{
	STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
	STDMETHOD_(ULONG, AddRef)(THIS) PURE;
	STDMETHOD_(ULONG, Release)(THIS) PURE;
	STDMETHOD(Next)(THIS_ ULONG celt, IShape** rgelt, ULONG* pceltFetched) PURE;
	// Has a body instead of PURE, so a class that does not override it answers E_NOTIMPL.
	STDMETHOD(Skip)(THIS_ ULONG celt)
	{
		return E_NOTIMPL;
	}
};

DECLARE_INTERFACE(IShapeHost) {
	STDMETHOD(Attach)(THIS_ HWND hWnd) PURE;
};

struct CShapeSinkImpl : public IShapeSink {
	HRESULT OnShapeAdded(int nId);
	HRESULT OnShapeRemoved(int nId);
	LONG m_cRef;
};

struct SHAPEINFO { int nId; RECT rc; };

EXTERN_C const IID IID_IShapeSink;
STDAPI CreateShapeStore(IShapeStore** ppStore);
int g_nAfterInterfaces;
