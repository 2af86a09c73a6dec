# `cmake --install build --prefix P`. The game looks for its assets beside its own folder, so it runs from any prefix.

install(TARGETS zantovi zantovi-services RUNTIME DESTINATION bin)
install(DIRECTORY ${ZANTOVI_ASSET_DIR} DESTINATION share PATTERN .manifest EXCLUDE)
install(FILES desktop/zantovi.desktop DESTINATION share/applications)
install(FILES ${ZANTOVI_ASSET_DIR}/resources-medium/zantovi.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES README.md DESTINATION share/doc/zantovi)
foreach(font cherrybomb quicksand)
    install(FILES /usr/share/doc/fonts-${font}/copyright DESTINATION share/doc/zantovi RENAME licence-of-font-${font}.txt)
endforeach()
