// Print formats, page layouts and the QR-code encoder live here.
