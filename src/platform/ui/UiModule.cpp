// The windows, painting and MFC-class module of the platform layer.
