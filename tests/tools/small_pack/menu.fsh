small pack: menu texture
