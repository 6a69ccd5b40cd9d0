<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ATLayerPanel</name>
    <message>
        <source>Layer Color</source>
        <translation>Color de la capa</translation>
    </message>
    <message>
        <source>Duplicate Layer</source>
        <translation>Duplicar capa</translation>
    </message>
    <message>
        <source>Delete Layer</source>
        <translation>Eliminar capa</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Capa %1</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Viento</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
</context>
<context>
    <name>ATTrackContent</name>
    <message>
        <source>Wind</source>
        <translation>Viento</translation>
    </message>
    <message>
        <source>Scene FX</source>
        <translation>FX de escena</translation>
    </message>
    <message>
        <source>Wind + FX</source>
        <translation>Viento + FX</translation>
    </message>
    <message>
        <source>Delete Clip Change</source>
        <translation>Eliminar cambio de clip</translation>
    </message>
    <message>
        <source>Delete Sound</source>
        <translation>Eliminar sonido</translation>
    </message>
</context>
<context>
    <name>AboutPopup</name>
    <message>
        <source>About Vellumkin</source>
        <translation>Acerca de Vellumkin</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Licencias de terceros</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>About dialog with product information and third-party license details.</source>
        <translation>Cuadro de diálogo con la información del producto y los detalles de las licencias de terceros.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License v3 or later; it comes with no warranty.</source>
        <translation>Software libre bajo la Licencia Pública General de GNU v3 o posterior; se ofrece sin ninguna garantía.</translation>
    </message>
    <message>
        <source>Vellumkin License</source>
        <translation>Licencia de Vellumkin</translation>
    </message>
    <message>
        <source>Open the Vellumkin license file.</source>
        <translation>Abrir el archivo de licencia de Vellumkin.</translation>
    </message>
    <message>
        <source>Third Party License Files</source>
        <translation>Archivos de licencias de terceros</translation>
    </message>
    <message>
        <source>Open the folder containing third-party license files.</source>
        <translation>Abrir la carpeta que contiene los archivos de licencias de terceros.</translation>
    </message>
    <message>
        <source>Vellumkin uses several open-source components. See the &quot;Third-Party Licenses&quot; tab for full attributions and license text.</source>
        <translation>Vellumkin usa varios componentes de código abierto. Consulte la pestaña «Licencias de terceros» para ver las atribuciones completas y el texto de las licencias.</translation>
    </message>
    <message>
        <source>Vellumkin includes the following third-party components. Select a component to view its license and details.</source>
        <translation>Vellumkin incluye los siguientes componentes de terceros. Seleccione un componente para ver su licencia y sus detalles.</translation>
    </message>
    <message>
        <source>Qt is dynamically linked, so users may replace the Qt libraries. LGPL v3 incorporates GPL v3 (see /usr/share/common-licenses/GPL-3). The source code of Qt %1 is available at https://download.qt.io/archive/qt/%2/%1/single/.</source>
        <translation>Qt está enlazado dinámicamente, por lo que los usuarios pueden sustituir las bibliotecas de Qt. La LGPL v3 incorpora la GPL v3 (véase /usr/share/common-licenses/GPL-3). El código fuente de Qt %1 está disponible en https://download.qt.io/archive/qt/%2/%1/single/.</translation>
    </message>
    <message>
        <source>Cross-platform application framework: UI, multimedia, and OpenGL.</source>
        <translation>Marco de aplicaciones multiplataforma: interfaz de usuario, multimedia y OpenGL.</translation>
    </message>
    <message>
        <source>2D rigid-body physics simulation.</source>
        <translation>Simulación física 2D de cuerpos rígidos.</translation>
    </message>
    <message>
        <source>Polygon clipping and offsetting for vector shapes.</source>
        <translation>Recorte y desplazamiento de polígonos para formas vectoriales.</translation>
    </message>
    <message>
        <source>Constrained Delaunay triangulation for fill, collider and skin meshes.</source>
        <translation>Triangulación de Delaunay restringida para mallas de relleno, de colisión y de piel.</translation>
    </message>
    <message>
        <source>CGAL&apos;s triangulation packages are licensed under the GPL v3 or later and its support library under the LGPL v3 or later; this is one reason Vellumkin as a whole is licensed under the GPL v3 or later.</source>
        <translation>Los paquetes de triangulación de CGAL se distribuyen bajo la GPL v3 o posterior y su biblioteca de soporte bajo la LGPL v3 o posterior; esta es una de las razones por las que Vellumkin en su conjunto se distribuye bajo la GPL v3 o posterior.</translation>
    </message>
    <message>
        <source>Sparse linear solves for skin meshes.</source>
        <translation>Resolución de sistemas lineales dispersos para las mallas de piel.</translation>
    </message>
    <message>
        <source>Data compression (PNG, PSD layers and file I/O).</source>
        <translation>Compresión de datos (PNG, capas PSD y lectura/escritura de archivos).</translation>
    </message>
    <message>
        <source>Image processing for stop-motion capture.</source>
        <translation>Procesamiento de imágenes para la captura de stop motion.</translation>
    </message>
    <message>
        <source>Only the core and imgproc modules are used. OpenCV is dynamically linked, so users may replace the OpenCV libraries.</source>
        <translation>Solo se usan los módulos core e imgproc. OpenCV está enlazado dinámicamente, por lo que los usuarios pueden sustituir las bibliotecas de OpenCV.</translation>
    </message>
    <message>
        <source>JPEG decode and encode for camera live-view frames.</source>
        <translation>Decodificación y codificación JPEG de los fotogramas de la vista en directo de la cámara.</translation>
    </message>
    <message>
        <source>Based in part on the work of the Independent JPEG Group.</source>
        <translation>Basado en parte en el trabajo del Independent JPEG Group.</translation>
    </message>
    <message>
        <source>Reading and writing sound files (WAV, MP3, FLAC, Ogg).</source>
        <translation>Lectura y escritura de archivos de sonido (WAV, MP3, FLAC, Ogg).</translation>
    </message>
    <message>
        <source>Dynamically linked, so users may replace the library.</source>
        <translation>Enlazada dinámicamente, por lo que los usuarios pueden sustituir la biblioteca.</translation>
    </message>
    <message>
        <source>Time-preserving pitch shifting for sound keyframe effects.</source>
        <translation>Cambio de tono sin alterar la duración para los efectos de sonido de los fotogramas clave.</translation>
    </message>
    <message>
        <source>Game-controller input for motion drives.</source>
        <translation>Entrada de mandos de juego para controlar el movimiento.</translation>
    </message>
    <message>
        <source>DSLR tethered capture and live view.</source>
        <translation>Captura con cámara réflex conectada y vista en directo.</translation>
    </message>
    <message>
        <source>Reading GLB motion for the built-in pose and action library.</source>
        <translation>Lectura de movimiento GLB para la biblioteca integrada de poses y acciones.</translation>
    </message>
    <message>
        <source>Includes JSON for Modern C++ (MIT License).</source>
        <translation>Incluye JSON for Modern C++ (licencia MIT).</translation>
    </message>
    <message>
        <source>Video decode for Import Video, and MP4 and GIF export.</source>
        <translation>Decodificación de vídeo para Importar vídeo, y exportación a MP4 y GIF.</translation>
    </message>
    <message>
        <source>Run as the separate ffmpeg and ffprobe programs of the system and invoked via QProcess; not linked. The system&apos;s build includes GPL components (such as x264), which makes those programs GPL v2 or later.</source>
        <translation>Se ejecutan como los programas ffmpeg y ffprobe independientes del sistema, invocados mediante QProcess; no se enlazan. La compilación del sistema incluye componentes GPL (como x264), lo que hace que esos programas sean GPL v2 o posterior.</translation>
    </message>
    <message>
        <source>User interface typeface.</source>
        <translation>Tipo de letra de la interfaz de usuario.</translation>
    </message>
    <message>
        <source>Bundled from the system&apos;s Inter font files.</source>
        <translation>Incluida a partir de los archivos de la fuente Inter del sistema.</translation>
    </message>
    <message>
        <source>License:</source>
        <translation>Licencia:</translation>
    </message>
    <message>
        <source>Used for:</source>
        <translation>Se usa para:</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>License text unavailable.</source>
        <translation>Texto de la licencia no disponible.</translation>
    </message>
    <message>
        <source>English speech recognition for Apply Lip Sync.</source>
        <translation>Reconocimiento de voz en inglés para Aplicar sincronización labial.</translation>
    </message>
    <message>
        <source>With SphinxBase, linked into the separate vellumkin-lipsync analyzer that the program runs; it reads the system&apos;s US English model.</source>
        <translation>Con SphinxBase, enlazado en el analizador independiente vellumkin-lipsync que ejecuta el programa; lee el modelo de inglés estadounidense del sistema.</translation>
    </message>
</context>
<context>
    <name>AdvancedTimeline</name>
    <message>
        <source>Advanced Timeline</source>
        <translation>Línea de tiempo avanzada</translation>
    </message>
    <message>
        <source>Advanced multi-layer timeline view.</source>
        <translation>Vista de línea de tiempo avanzada con varias capas.</translation>
    </message>
    <message>
        <source>Add Content Layer</source>
        <translation>Añadir capa de contenido</translation>
    </message>
    <message>
        <source>Adjust frame width</source>
        <translation>Ajustar el ancho de los fotogramas</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Automatic updates are not available in this build. Vellumkin is updated together with your system&apos;s packages.</source>
        <translation>Las actualizaciones automáticas no están disponibles en esta compilación. Vellumkin se actualiza junto con los paquetes del sistema.</translation>
    </message>
</context>
<context>
    <name>AssetBrowser</name>
    <message>
        <source>Audio Library</source>
        <translation>Biblioteca de audio</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, recording, and organizing audio assets.</source>
        <translation>Cuadro de diálogo para explorar, importar, cargar, grabar y organizar recursos de audio.</translation>
    </message>
    <message>
        <source>Audio search</source>
        <translation>Búsqueda de audio</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio categories</source>
        <translation>Categorías de audio</translation>
    </message>
    <message>
        <source>Show Audio Folder</source>
        <translation>Mostrar carpeta de audio</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the sounds to another category.</source>
        <translation>Solo se pueden eliminar las categorías vacías.
Para eliminar la categoría, mueva los sonidos a otra categoría.</translation>
    </message>
    <message>
        <source>Background Library</source>
        <translation>Biblioteca de fondos</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, and organizing background assets.</source>
        <translation>Cuadro de diálogo para explorar, importar, cargar y organizar fondos.</translation>
    </message>
    <message>
        <source>Background search</source>
        <translation>Búsqueda de fondos</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Fondos</translation>
    </message>
    <message>
        <source>Background categories</source>
        <translation>Categorías de fondos</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Mostrar carpeta de la biblioteca</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the backgrounds to another category.</source>
        <translation>Solo se pueden eliminar las categorías vacías.
Para eliminar la categoría, mueva los fondos a otra categoría.</translation>
    </message>
    <message>
        <source>Figure Library</source>
        <translation>Biblioteca de figuras</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, and organizing figure library items.</source>
        <translation>Cuadro de diálogo para explorar, importar y organizar los elementos de la biblioteca de figuras.</translation>
    </message>
    <message>
        <source>Figure search</source>
        <translation>Búsqueda de figuras</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Figure categories</source>
        <translation>Categorías de figuras</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the figure to another category.</source>
        <translation>Solo se pueden eliminar las categorías vacías.
Para eliminar la categoría, mueva la figura a otra categoría.</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>That category name cannot be used.</source>
        <translation>Ese nombre de categoría no se puede usar.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Esa categoría ya existe.</translation>
    </message>
    <message>
        <source>The category folder %1 could not be made.</source>
        <translation>No se pudo crear la carpeta de categoría %1.</translation>
    </message>
    <message>
        <source>Unable to delete default categories.</source>
        <translation>No se pueden eliminar las categorías predeterminadas.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?
</source>
        <translation>¿Seguro que desea eliminar esta categoría?
</translation>
    </message>
    <message>
        <source>The category folder %1 could not be deleted.</source>
        <translation>No se pudo eliminar la carpeta de categoría %1.</translation>
    </message>
    <message>
        <source>Unable to rename default categories.</source>
        <translation>No se puede cambiar el nombre de las categorías predeterminadas.</translation>
    </message>
    <message>
        <source>Unable to move included figures.</source>
        <translation>No se pueden mover las figuras incluidas.</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Sin categoría</translation>
    </message>
    <message>
        <source>The category folder %1 holds files the library does not show.
To delete the category, remove them from the folder first.</source>
        <translation>La carpeta de categoría %1 contiene archivos que la biblioteca no muestra.
Para eliminar la categoría, quítelos primero de la carpeta.</translation>
    </message>
    <message>
        <source>A name may hold only the letters A to Z, digits, &quot;_&quot; and spaces.</source>
        <translation>Un nombre solo puede contener las letras de la A a la Z, dígitos, «_» y espacios.</translation>
    </message>
    <message>
        <source>Unable to rename the category.</source>
        <translation>No se pudo cambiar el nombre de la categoría.</translation>
    </message>
    <message>
        <source>Unable to move the file.</source>
        <translation>No se pudo mover el archivo.</translation>
    </message>
</context>
<context>
    <name>AssetCategoryList</name>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
</context>
<context>
    <name>AudioItem</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Reproducir sonido</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Reproducir sonido</translation>
    </message>
    <message>
        <source>Use This Sound.</source>
        <translation>Usar este sonido.</translation>
    </message>
    <message>
        <source>Use this sound</source>
        <translation>Usar este sonido</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Detener sonido</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Reproducir %1</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>Detener %1</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Usar %1</translation>
    </message>
</context>
<context>
    <name>AudioLibrary</name>
    <message>
        <source>Sound Files(*.wav *.mp3)</source>
        <translation>Archivos de sonido(*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Grabar audio</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Add more sounds to the audio library.</source>
        <translation>Añadir más sonidos a la biblioteca de audio.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Load an audio file directly into the frame.</source>
        <translation>Cargar un archivo de audio directamente en el fotograma.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>No se puede reproducir el sonido: no se encontró ningún dispositivo de salida de sonido.</translation>
    </message>
    <message>
        <source>Add Sounds</source>
        <translation>Añadir sonidos</translation>
    </message>
    <message>
        <source>Add Sound</source>
        <translation>Añadir sonido</translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>La carpeta de destino ya contiene un archivo llamado %1.</translation>
    </message>
    <message>
        <source>The sound %1 could not be copied into the audio folder %2.</source>
        <translation>No se pudo copiar el sonido %1 en la carpeta de audio %2.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>¿Seguro que desea eliminar este elemento?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Elegir un nombre</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>The sound %1 is already in the audio library.</source>
        <translation>El sonido %1 ya está en la biblioteca de audio.</translation>
    </message>
    <message>
        <source>The sound %1 cannot be played:
%2</source>
        <translation>No se puede reproducir el sonido %1:
%2</translation>
    </message>
    <message>
        <source>the file could not be decoded.</source>
        <translation>no se pudo decodificar el archivo.</translation>
    </message>
    <message>
        <source>%1 is neither an MP3 nor a WAV file.</source>
        <translation>%1 no es un archivo MP3 ni WAV.</translation>
    </message>
    <message>
        <source>%1 converts to a sound without samples: nothing was added.</source>
        <translation>%1 se convierte en un sonido sin muestras: no se añadió nada.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>No se pudo eliminar el archivo.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>No se pudo cambiar el nombre del archivo.</translation>
    </message>
</context>
<context>
    <name>AudioRecordingPopup</name>
    <message>
        <source>Audio Recording</source>
        <translation>Grabación de audio</translation>
    </message>
    <message>
        <source>Save and Insert</source>
        <translation>Guardar e insertar</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Dispositivo: </translation>
    </message>
    <message>
        <source>Sample rate: </source>
        <translation>Frecuencia de muestreo: </translation>
    </message>
    <message>
        <source>Sample format: </source>
        <translation>Formato de muestra: </translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Mono 8-Bits</source>
        <translation>Mono 8 bits</translation>
    </message>
    <message>
        <source>Stereo 8-Bits</source>
        <translation>Estéreo 8 bits</translation>
    </message>
    <message>
        <source>Mono 16-Bits</source>
        <translation>Mono 16 bits</translation>
    </message>
    <message>
        <source>Stereo 16-Bits</source>
        <translation>Estéreo 16 bits</translation>
    </message>
    <message>
        <source>Audio input device to record</source>
        <translation>Dispositivo de entrada de audio con el que grabar</translation>
    </message>
    <message>
        <source>Sample rate (44.1 kHz = CD)</source>
        <translation>Frecuencia de muestreo (44,1 kHz = CD)</translation>
    </message>
    <message>
        <source>Channels and bits per sample</source>
        <translation>Canales y bits por muestra</translation>
    </message>
    <message>
        <source>Save recording and add it to the current frame.</source>
        <translation>Guardar la grabación y añadirla al fotograma actual.</translation>
    </message>
    <message>
        <source>Start or stop recording</source>
        <translation>Iniciar o detener la grabación</translation>
    </message>
    <message>
        <source>Play or stop the current recording</source>
        <translation>Reproducir o detener la grabación actual</translation>
    </message>
    <message>
        <source>Pause or resume recording</source>
        <translation>Pausar o reanudar la grabación</translation>
    </message>
    <message>
        <source>Pause or resume playback</source>
        <translation>Pausar o reanudar la reproducción</translation>
    </message>
    <message>
        <source>Refresh list of connected audio input devices</source>
        <translation>Actualizar la lista de dispositivos de entrada de audio conectados</translation>
    </message>
    <message>
        <source>Dialog for recording audio, reviewing it, and inserting it into the current frame.</source>
        <translation>Cuadro de diálogo para grabar audio, revisarlo e insertarlo en el fotograma actual.</translation>
    </message>
    <message>
        <source>The audio input could not be opened. Check that it is connected and enabled in the system&apos;s sound settings.</source>
        <translation>No se pudo abrir la entrada de audio. Compruebe que está conectada y activada en los ajustes de sonido del sistema.</translation>
    </message>
    <message>
        <source>The microphone gave no sound. Check that it is connected, enabled and not muted in the system&apos;s sound settings.</source>
        <translation>El micrófono no da sonido. Compruebe que está conectado, activado y no silenciado en los ajustes de sonido del sistema.</translation>
    </message>
    <message>
        <source>The recording stopped at the largest size a WAV file can hold.
What was recorded until then is kept.</source>
        <translation>La grabación se detuvo al alcanzar el tamaño máximo que admite un archivo WAV.
Se conserva lo grabado hasta ese momento.</translation>
    </message>
    <message>
        <source>The recording stopped because its file could not be written (is the disk full?).
What was recorded until then is kept.</source>
        <translation>La grabación se detuvo porque no se pudo escribir su archivo (¿está lleno el disco?).
Se conserva lo grabado hasta ese momento.</translation>
    </message>
    <message>
        <source>The microphone stopped giving sound, so the recording stopped.
What was recorded until then is kept.</source>
        <translation>El micrófono dejó de dar sonido, así que la grabación se detuvo.
Se conserva lo grabado hasta ese momento.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>No se puede reproducir el sonido: no se encontró ningún dispositivo de salida de sonido.</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>No se pudo escribir %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1</source>
        <translation>No se pudo guardar el archivo WAV:
%1</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
The folder %1 could not be created.</source>
        <translation>No se pudo guardar el archivo WAV:
No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1 is already taken, and the take could not be renamed: %2</source>
        <translation>No se pudo guardar el archivo WAV:
%1 ya está en uso y no se pudo cambiar el nombre de la toma: %2</translation>
    </message>
</context>
<context>
    <name>BackgroundItem</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>Backgrounds</name>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Archivos de imagen(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Añadir imágenes</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>¿Seguro que desea eliminar este elemento?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Elegir un nombre</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>La carpeta de destino ya contiene un archivo llamado %1.</translation>
    </message>
    <message>
        <source>The picture %1 could not be copied into the background folder %2.</source>
        <translation>No se pudo copiar la imagen %1 en la carpeta de fondos %2.</translation>
    </message>
    <message>
        <source>The picture %1 is already in the background library.</source>
        <translation>La imagen %1 ya está en la biblioteca de fondos.</translation>
    </message>
    <message>
        <source>Add more backgrounds to the backgrounds library.</source>
        <translation>Añadir más fondos a la biblioteca de fondos.</translation>
    </message>
    <message>
        <source>Load a background file directly into the scene.</source>
        <translation>Cargar un archivo de fondo directamente en la escena.</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Fondos</translation>
    </message>
    <message>
        <source>The picture %1 could not be made the background.

%2</source>
        <translation>La imagen %1 no se pudo usar como fondo.

%2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read: it was not added to the background library.</source>
        <translation>La imagen %1 no se puede leer: no se añadió a la biblioteca de fondos.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>No se pudo eliminar el archivo.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>No se pudo cambiar el nombre del archivo.</translation>
    </message>
</context>
<context>
    <name>BigLibrary</name>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Add more figures to the library.</source>
        <translation>Añadir más figuras a la biblioteca.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importar archivo de biblioteca</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>No se añadió a la biblioteca:
%1</translation>
    </message>
    <message>
        <source>Add Items</source>
        <translation>Añadir elementos</translation>
    </message>
    <message>
        <source>Library Items (*.vklib)</source>
        <translation>Elementos de biblioteca (*.vklib)</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>No se puede cambiar el nombre de las figuras incluidas.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Elegir un nombre</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>No se pudo cambiar el nombre del archivo.</translation>
    </message>
</context>
<context>
    <name>BloomFxWidget</name>
    <message>
        <source>Bloom</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Umbral</translation>
    </message>
    <message>
        <source>Limit overflow</source>
        <translation>Limitar desbordamiento</translation>
    </message>
    <message>
        <source>Keep the bloom inside the figure instead of spreading past the edge.</source>
        <translation>Mantener el bloom dentro de la figura en lugar de dejar que se extienda más allá del borde.</translation>
    </message>
</context>
<context>
    <name>BlurFxWidget</name>
    <message>
        <source>Blur</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Blur type</source>
        <translation>Tipo de desenfoque</translation>
    </message>
    <message>
        <source>Gaussian
Directional
Radial
Spin</source>
        <translation>Gaussiano
Direccional
Radial
Giratorio</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Centro X</translation>
    </message>
    <message>
        <source>Horizontal origin, as a percent of the figure</source>
        <translation>Origen horizontal, en porcentaje de la figura</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Centro Y</translation>
    </message>
    <message>
        <source>Vertical origin, as a percent of the figure</source>
        <translation>Origen vertical, en porcentaje de la figura</translation>
    </message>
</context>
<context>
    <name>BrushStripRowWidget</name>
    <message>
        <source>Add or remove favorite</source>
        <translation>Añadir o quitar de favoritos</translation>
    </message>
    <message>
        <source>Drag to reorder. Right-click for preset actions.</source>
        <translation>Arrastrar para reordenar. Clic derecho para las acciones del preajuste.</translation>
    </message>
</context>
<context>
    <name>Canon</name>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>AC Power</source>
        <translation>Red eléctrica</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Llena</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>The picture from the camera could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>No se pudo escribir la foto de la cámara en «%1». Compruebe que el disco tiene espacio y que se puede escribir en la carpeta.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is in use by another program. Close that program (or unmount the camera) and try again.</source>
        <translation>Otro programa está usando la cámara «%1». Cierre ese programa (o desmonte la cámara) y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; from the camera could not be read. Please try again.</source>
        <translation>No se pudo leer la imagen «%1» de la cámara. Vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>it did not take back the shutter speed for the picture (%1)</source>
        <translation>no recuperó la velocidad de obturación prevista para la foto (%1)</translation>
    </message>
    <message>
        <source>it is busy</source>
        <translation>está ocupada</translation>
    </message>
    <message>
        <source>it does not support this</source>
        <translation>no lo admite</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>el dispositivo no está conectado</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>no respondió</translation>
    </message>
    <message>
        <source>camera error 0x%1</source>
        <translation>error de la cámara 0x%1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; from the camera was not taken: its name is not that of a picture. Please try again.</source>
        <translation>No se recogió el archivo «%1» de la cámara: su nombre no es el de una imagen. Vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>CanonLabels</name>
    <message>
        <source>Auto: Ambience Priority</source>
        <translation>Auto: prioridad ambiente</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Luz de día</translation>
    </message>
    <message>
        <source>Cloudy</source>
        <translation>Nublado</translation>
    </message>
    <message>
        <source>Tungsten</source>
        <translation>Tungsteno</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Fluorescente</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Temperatura de color</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Personalizado 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Personalizado 2</translation>
    </message>
    <message>
        <source>Custom 3</source>
        <translation>Personalizado 3</translation>
    </message>
    <message>
        <source>Manual 2</source>
        <translation>Manual 2</translation>
    </message>
    <message>
        <source>Manual 3</source>
        <translation>Manual 3</translation>
    </message>
    <message>
        <source>Manual 4</source>
        <translation>Manual 4</translation>
    </message>
    <message>
        <source>Manual 5</source>
        <translation>Manual 5</translation>
    </message>
    <message>
        <source>Custom 4</source>
        <translation>Personalizado 4</translation>
    </message>
    <message>
        <source>Custom 5</source>
        <translation>Personalizado 5</translation>
    </message>
    <message>
        <source>Auto: White Priority</source>
        <translation>Auto: prioridad blanco</translation>
    </message>
    <message>
        <source>User 1</source>
        <translation>Usuario 1</translation>
    </message>
    <message>
        <source>User 2</source>
        <translation>Usuario 2</translation>
    </message>
    <message>
        <source>User 3</source>
        <translation>Usuario 3</translation>
    </message>
    <message>
        <source>Computer 1</source>
        <translation>Ordenador 1</translation>
    </message>
    <message>
        <source>Computer 2</source>
        <translation>Ordenador 2</translation>
    </message>
    <message>
        <source>Computer 3</source>
        <translation>Ordenador 3</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Retrato</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paisaje</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutro</translation>
    </message>
    <message>
        <source>Faithful</source>
        <translation>Fiel</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromo</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Fine Detail</source>
        <translation>Detalle fino</translation>
    </message>
</context>
<context>
    <name>ChangeResPopup</name>
    <message>
        <source>Scene Resolution</source>
        <translation>Resolución de la escena</translation>
    </message>
    <message>
        <source>Please enter a valid size.</source>
        <translation>Introduzca un tamaño válido.</translation>
    </message>
    <message>
        <source>Please choose dimensions larger than 100.</source>
        <translation>Elija unas dimensiones mayores que 100.</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Ancho: </translation>
    </message>
    <message>
        <source>Height: </source>
        <translation>Alto: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CharacterPanel</name>
    <message>
        <source>Switch character. Click the name to rename.</source>
        <translation>Cambiar de personaje. Haga clic en el nombre para cambiarlo.</translation>
    </message>
    <message>
        <source>Character name</source>
        <translation>Nombre del personaje</translation>
    </message>
    <message>
        <source>Character options</source>
        <translation>Opciones del personaje</translation>
    </message>
    <message>
        <source>Add to Frame</source>
        <translation>Añadir al fotograma</translation>
    </message>
    <message>
        <source>Place visible clips on the Animation frame you were on</source>
        <translation>Colocar los clips visibles en el fotograma de animación en el que estaba</translation>
    </message>
    <message>
        <source>Add a blank clip to this character</source>
        <translation>Añadir un clip vacío a este personaje</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Nuevo clip</translation>
    </message>
    <message>
        <source>Humanoid Rig</source>
        <translation>Rig humanoide</translation>
    </message>
    <message>
        <source>Add clips from the selected figure</source>
        <translation>Añadir los clips de la figura seleccionada</translation>
    </message>
    <message>
        <source>From Figure</source>
        <translation>Desde figura</translation>
    </message>
    <message>
        <source>Import a Photoshop file as clips</source>
        <translation>Importar un archivo de Photoshop como clips</translation>
    </message>
    <message>
        <source>Import Photoshop</source>
        <translation>Importar Photoshop</translation>
    </message>
    <message>
        <source>Remove the selected clip from this character</source>
        <translation>Quitar el clip seleccionado de este personaje</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Add clips here, then Add to Frame to place them on the Animation timeline.</source>
        <translation>Añada clips aquí y luego use Añadir al fotograma para colocarlos en la línea de tiempo de Animación.</translation>
    </message>
    <message>
        <source>New Character…</source>
        <translation>Nuevo personaje…</translation>
    </message>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Bloqueado: no se puede editar ni seleccionar en el tablero.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>El clip activo permanece visible mientras lo edita.</translation>
    </message>
    <message>
        <source>Add a humanoid clip set (head, torso, arms, and legs)</source>
        <translation>Añadir un conjunto de clips humanoide (cabeza, torso, brazos y piernas)</translation>
    </message>
    <message>
        <source>This character already has a humanoid clip set</source>
        <translation>Este personaje ya tiene un conjunto de clips humanoide</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Importar archivo de Photoshop</translation>
    </message>
    <message>
        <source>Photoshop Files (*.psd *.psb)</source>
        <translation>Archivos de Photoshop (*.psd *.psb)</translation>
    </message>
    <message>
        <source>Duplicate Character</source>
        <translation>Duplicar personaje</translation>
    </message>
    <message>
        <source>Delete Character</source>
        <translation>Eliminar personaje</translation>
    </message>
    <message>
        <source>this character</source>
        <translation>este personaje</translation>
    </message>
    <message>
        <source>Delete “%1”? Figures already on the Animation timeline are kept.</source>
        <translation>¿Eliminar «%1»? Las figuras que ya están en la línea de tiempo de Animación se conservan.</translation>
    </message>
</context>
<context>
    <name>CharacterPartListWidget</name>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Bloqueado: no se puede editar ni seleccionar en el tablero.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>El clip activo permanece visible mientras lo edita.</translation>
    </message>
</context>
<context>
    <name>ChromaKeyFxWidget</name>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustación (chroma key)</translation>
    </message>
    <message>
        <source>Key Color</source>
        <translation>Color clave</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Tomar el color clave del visor o de la interfaz.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Cuentagotas</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerancia</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Suavidad</translation>
    </message>
</context>
<context>
    <name>ChromaSceneFxWidget</name>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Aberración cromática</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>ClipHandlesTool</name>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Voltear</translation>
    </message>
</context>
<context>
    <name>ColorAdjustSceneFxWidget</name>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Brightness in photographic stops.</source>
        <translation>Brillo en pasos fotográficos.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Lifts or lowers the whole picture.</source>
        <translation>Aclara u oscurece toda la imagen.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Spreads the picture away from middle gray.</source>
        <translation>Aleja la imagen del gris medio.</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Brightens or darkens the midtones.</source>
        <translation>Aclara u oscurece los medios tonos.</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Sombras</translation>
    </message>
    <message>
        <source>Lifts or crushes the dark parts.</source>
        <translation>Aclara o aplasta las partes oscuras.</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Luces</translation>
    </message>
    <message>
        <source>Lifts or pulls down the bright parts.</source>
        <translation>Aclara o atenúa las partes claras.</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Warmer toward yellow, cooler toward blue.</source>
        <translation>Más cálido hacia el amarillo, más frío hacia el azul.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>Shifts between green and magenta.</source>
        <translation>Desplaza entre verde y magenta.</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Rotates every color around the wheel, in degrees.</source>
        <translation>Gira cada color alrededor del círculo cromático, en grados.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Color intensity. All the way down is black and white.</source>
        <translation>Intensidad del color. Al mínimo, la imagen queda en blanco y negro.</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Viveza</translation>
    </message>
    <message>
        <source>Boosts the quieter colors and leaves the ones that are already strong.</source>
        <translation>Refuerza los colores más apagados y deja los que ya son intensos.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Desvaído</translation>
    </message>
    <message>
        <source>Lifts the blacks toward a washed film gray.</source>
        <translation>Levanta los negros hacia un gris de película desvaída.</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Dividir tonos</translation>
    </message>
    <message>
        <source>Warms the highlights and cools the shadows. The other direction swaps that.</source>
        <translation>Calienta las luces y enfría las sombras. La dirección opuesta lo invierte.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>How strongly the grade is mixed over the frame.</source>
        <translation>Cuánto se mezcla la corrección de color sobre el fotograma.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutro</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Blanco &amp; negro</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Cálido</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Frío</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vivo</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Alto contraste</translation>
    </message>
    <message>
        <source>Faded</source>
        <translation>Desvaído</translation>
    </message>
    <message>
        <source>Bleach</source>
        <translation>Sin blanqueo</translation>
    </message>
    <message>
        <source>Cinematic</source>
        <translation>Cine</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Noche</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Ajuste de color</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>A starting grade. The sliders stay editable.</source>
        <translation>Una corrección de partida. Los deslizadores siguen siendo editables.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
</context>
<context>
    <name>ColorPaletteStore</name>
    <message>
        <source>Essentials</source>
        <translation>Esenciales</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Your palettes could not be saved: %1 could not be read nor set aside, and saving would write over the palettes it holds.</source>
        <translation>No se pudieron guardar sus paletas: %1 no se pudo leer ni apartar, y guardar sobrescribiría las paletas que contiene.</translation>
    </message>
    <message>
        <source>Its folder could not be created.</source>
        <translation>No se pudo crear su carpeta.</translation>
    </message>
    <message>
        <source>Your palettes could not be saved to %1.
%2</source>
        <translation>No se pudieron guardar sus paletas en %1.
%2</translation>
    </message>
    <message>
        <source>Palettes</source>
        <translation>Paletas</translation>
    </message>
    <message>
        <source>%1

Palette changes are kept only until Vellumkin closes.</source>
        <translation>%1

Los cambios de las paletas solo se conservan hasta que se cierre Vellumkin.</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Edit built-in palette</source>
        <translation>Editar paleta integrada</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a built-in palette. Create a custom copy to edit?</source>
        <translation>«%1» es una paleta integrada. ¿Crear una copia personalizada para editarla?</translation>
    </message>
    <message>
        <source>Copy of %1</source>
        <translation>Copia de %1</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Nueva paleta</translation>
    </message>
    <message>
        <source>Invalid palette file.</source>
        <translation>Archivo de paleta no válido.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>No palettes found in file.</source>
        <translation>No se encontraron paletas en el archivo.</translation>
    </message>
    <message>
        <source>Imported palette</source>
        <translation>Paleta importada</translation>
    </message>
    <message>
        <source>The palette no longer exists.</source>
        <translation>La paleta ya no existe.</translation>
    </message>
    <message>
        <source>Your palettes</source>
        <translation>Sus paletas</translation>
    </message>
</context>
<context>
    <name>ColorPickerBrushPage</name>
    <message>
        <source>Brush settings are not available here.</source>
        <translation>Los ajustes del pincel no están disponibles aquí.</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>X Scale</source>
        <translation>Escala X</translation>
    </message>
    <message>
        <source>Y Scale</source>
        <translation>Escala Y</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Tint with fill color</source>
        <translation>Teñir con el color de relleno</translation>
    </message>
    <message>
        <source>Save the current fill texture settings as a named preset</source>
        <translation>Guardar los ajustes actuales de textura de relleno como preajuste con nombre</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Import a custom image texture</source>
        <translation>Importar una textura de imagen personalizada</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>Import a fill texture library pack</source>
        <translation>Importar un paquete de biblioteca de texturas de relleno</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export the current fill texture library</source>
        <translation>Exportar la biblioteca actual de texturas de relleno</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>No Texture</source>
        <translation>Sin textura</translation>
    </message>
    <message>
        <source>Delete custom texture…</source>
        <translation>Eliminar textura personalizada…</translation>
    </message>
    <message>
        <source>Favorite Fill Texture</source>
        <translation>Textura de relleno favorita</translation>
    </message>
    <message>
        <source>The fill texture library could not be saved to %1.</source>
        <translation>No se pudo guardar la biblioteca de texturas de relleno en %1.</translation>
    </message>
    <message>
        <source>Save Fill Texture Preset</source>
        <translation>Guardar preajuste de textura de relleno</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Import Custom Texture</source>
        <translation>Importar textura personalizada</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.webp);;All files (*)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Preserve original colors</source>
        <translation>Conservar los colores originales</translation>
    </message>
    <message>
        <source>Imported %1 (%2×%3).</source>
        <translation>%1 importada (%2×%3).</translation>
    </message>
    <message>
        <source>Import Fill Texture Pack</source>
        <translation>Importar paquete de texturas de relleno</translation>
    </message>
    <message>
        <source>Fill texture packs (*.vkfill);;All files (*)</source>
        <translation>Paquetes de texturas de relleno (*.vkfill);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>%1

The textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Las texturas que trajo este paquete se pueden usar hasta que se cierre Vellumkin, pero faltarán la próxima vez que se inicie.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>Preajustes importados: %1.

%2</translation>
    </message>
    <message>
        <source>No fill texture presets were imported.</source>
        <translation>No se importó ningún preajuste de textura de relleno.</translation>
    </message>
    <message>
        <source>Export Fill Texture Library</source>
        <translation>Exportar biblioteca de texturas de relleno</translation>
    </message>
    <message>
        <source>There are no saved fill texture presets to export.</source>
        <translation>No hay preajustes de textura de relleno guardados para exportar.</translation>
    </message>
    <message>
        <source>Delete Custom Texture</source>
        <translation>Eliminar textura personalizada</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your custom texture library?

Projects already using this texture will keep their current appearance until reloaded.</source>
        <translation>¿Eliminar «%1» de su biblioteca de texturas personalizadas?

Los proyectos que ya usan esta textura conservarán su aspecto actual hasta que se vuelvan a cargar.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Pin open</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Pin color picker open</source>
        <translation>Mantener abierto el selector de color</translation>
    </message>
    <message>
        <source>Unlink color</source>
        <translation>Desvincular color</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close color picker</source>
        <translation>Cerrar el selector de color</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Sólido</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>Edit gradient color stops</source>
        <translation>Editar las paradas de color del degradado</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Ángulo del degradado</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Pick a color from this app (viewer or UI).</source>
        <translation>Tomar un color de esta aplicación (visor o interfaz).</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Cuentagotas</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alfa</translation>
    </message>
    <message>
        <source>Color — Editing</source>
        <translation>Color — Edición</translation>
    </message>
    <message>
        <source>Linked · %1</source>
        <translation>Vinculado · %1</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>Vinculado</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desfijar</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>Se importaron %1 textura(s) y ningún ajuste preestablecido.</translation>
    </message>
</context>
<context>
    <name>ColorizeFxWidget</name>
    <message>
        <source>Colorize</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Playback controls</source>
        <translation>Controles de reproducción</translation>
    </message>
    <message>
        <source>Playback, frame navigation, and onion skin controls.</source>
        <translation>Controles de reproducción, de navegación entre fotogramas y de papel cebolla.</translation>
    </message>
    <message>
        <source>Add keyframe from tween figure</source>
        <translation>Añadir fotograma clave desde la figura interpolada</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Paso:</translation>
    </message>
    <message>
        <source>Tween step hold frame count</source>
        <translation>Número de fotogramas mantenidos por paso de interpolación</translation>
    </message>
    <message>
        <source>Onion Skin Settings</source>
        <translation>Ajustes de papel cebolla</translation>
    </message>
</context>
<context>
    <name>CreateEyesDialog</name>
    <message>
        <source>Open, half closed, and shut, then the pupil looking left and right. This preview does not change the rest pose.</source>
        <translation>Abierto, medio cerrado y cerrado; luego la pupila mirando a izquierda y derecha. Esta vista previa no cambia la pose de reposo.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Shut</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Crear ojos</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Ojos</translation>
    </message>
    <message>
        <source>Two eyes</source>
        <translation>Dos ojos</translation>
    </message>
    <message>
        <source>Both eyes in one clip. One look moves both pupils. Off builds a single eye.</source>
        <translation>Los dos ojos en un solo clip. Una mirada mueve ambas pupilas. Desactivado, se crea un solo ojo.</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Lids</source>
        <translation>Párpados</translation>
    </message>
    <message>
        <source>Blink closes both lids. Upper Lid and Lower Lid move each one. Lid Angle slants them: left is outside, right is inside.</source>
        <translation>Parpadeo cierra ambos párpados. Párpado superior y Párpado inferior mueven cada uno. Ángulo de párpados los inclina: a la izquierda hacia fuera, a la derecha hacia dentro.</translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation>Aplanar</translation>
    </message>
    <message>
        <source>Blink flattens the eye shut. Eye shape sets how it sits open.</source>
        <translation>Parpadeo aplana el ojo al cerrarlo. Forma del ojo define cómo queda abierto.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Píxel</translation>
    </message>
    <message>
        <source>A blocky eye. Blink fills it with the lid and hides the pupil.</source>
        <translation>Un ojo pixelado. Parpadeo lo rellena con el párpado y oculta la pupila.</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>The colored ring around the pupil.</source>
        <translation>El anillo de color alrededor de la pupila.</translation>
    </message>
    <message>
        <source>Shine</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>A highlight parented to the pupil, so it follows the look.</source>
        <translation>Un reflejo emparentado con la pupila, de modo que sigue la mirada.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Outline color.</source>
        <translation>Color del contorno.</translation>
    </message>
    <message>
        <source>Sclera</source>
        <translation>Esclerótica</translation>
    </message>
    <message>
        <source>The white of the eye.</source>
        <translation>El blanco del ojo.</translation>
    </message>
    <message>
        <source>Color around the pupil.</source>
        <translation>Color alrededor de la pupila.</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Pupila</translation>
    </message>
    <message>
        <source>Color of the pupil.</source>
        <translation>Color de la pupila.</translation>
    </message>
    <message>
        <source>Lid</source>
        <translation>Párpado</translation>
    </message>
    <message>
        <source>Eyelid color. Pixel eyes use this for the shut drawing.</source>
        <translation>Color del párpado. Los ojos de píxel lo usan para el dibujo cerrado.</translation>
    </message>
    <message>
        <source>Highlight that travels with the pupil.</source>
        <translation>Reflejo que se desplaza con la pupila.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Width of the outline.</source>
        <translation>Ancho del contorno.</translation>
    </message>
    <message>
        <source>Eye size</source>
        <translation>Tamaño del ojo</translation>
    </message>
    <message>
        <source>How much of the segment the eye fills.</source>
        <translation>Qué parte del segmento ocupa el ojo.</translation>
    </message>
    <message>
        <source>Eye shape</source>
        <translation>Forma del ojo</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, like an almond or oval. Right is tall. Blink does not change it.</source>
        <translation>En el centro es redondo. A la izquierda es ancho, como una almendra o un óvalo. A la derecha es alto. Parpadeo no lo cambia.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Separación</translation>
    </message>
    <message>
        <source>How far apart the two eyes sit.</source>
        <translation>Distancia entre los dos ojos.</translation>
    </message>
    <message>
        <source>Pupil size</source>
        <translation>Tamaño de la pupila</translation>
    </message>
    <message>
        <source>Size of the pupil. The top of the slider fills the eye.</source>
        <translation>Tamaño de la pupila. En lo alto del deslizador llena el ojo.</translation>
    </message>
    <message>
        <source>Pupil shape</source>
        <translation>Forma de la pupila</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, right is a tall slit. The eye shape and Blink do not change it.</source>
        <translation>En el centro es redonda. A la izquierda es ancha; a la derecha, una rendija alta. Ni la forma del ojo ni Parpadeo la cambian.</translation>
    </message>
    <message>
        <source>Iris size</source>
        <translation>Tamaño del iris</translation>
    </message>
    <message>
        <source>Size of the iris.</source>
        <translation>Tamaño del iris.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Apply builds both eyes in one clip on this segment, sized to its length. Blink closes them from this rest pose. One look moves both pupils.</source>
        <translation>Aplicar crea los dos ojos en un solo clip en este segmento, a la escala de su longitud. Parpadeo los cierra desde esta pose de reposo. Una mirada mueve ambas pupilas.</translation>
    </message>
    <message>
        <source>Apply builds an eye clip on this segment, sized to its length. Blink closes it from this rest pose.</source>
        <translation>Aplicar crea un clip de ojo en este segmento, a la escala de su longitud. Parpadeo lo cierra desde esta pose de reposo.</translation>
    </message>
</context>
<context>
    <name>CreateMouthDialog</name>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>A cartoon mouth line that smiles, opens, and rounds.</source>
        <translation>Una boca de dibujos animados de un solo trazo que sonríe, se abre y se redondea.</translation>
    </message>
    <message>
        <source>Bean</source>
        <translation>Judía</translation>
    </message>
    <message>
        <source>A filled cartoon mouth shaped by the face.</source>
        <translation>Una boca de dibujos animados rellena, modelada por la cara.</translation>
    </message>
    <message>
        <source>Toothy</source>
        <translation>Dientes</translation>
    </message>
    <message>
        <source>A cartoon mouth with upper teeth and a tongue. Fill is the inside of the mouth.</source>
        <translation>Una boca de dibujos animados con dientes superiores y lengua. El relleno es el interior de la boca.</translation>
    </message>
    <message>
        <source>Grimfang</source>
        <translation>Colmillos</translation>
    </message>
    <message>
        <source>Jagged teeth top and bottom, and two fangs when shut. Fill is the inside of the mouth.</source>
        <translation>Dientes afilados arriba y abajo, y dos colmillos al cerrarse. El relleno es el interior de la boca.</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>A small mouth that opens into a rounded triangle, with a tongue and one fang.</source>
        <translation>Una boca pequeña que se abre en un triángulo redondeado, con lengua y un colmillo.</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>The top stays put and the jaw swings open around a big tongue.</source>
        <translation>La parte superior no se mueve y la mandíbula se abre alrededor de una lengua grande.</translation>
    </message>
    <message>
        <source>Cartoon Lips</source>
        <translation>Labios cartoon</translation>
    </message>
    <message>
        <source>Thick two-tone lips with a shine. Fill is the lips and Inside is the opening.</source>
        <translation>Labios gruesos en dos tonos con un brillo. El relleno son los labios e Interior es la abertura.</translation>
    </message>
    <message>
        <source>Stitched</source>
        <translation>Cosida</translation>
    </message>
    <message>
        <source>A line held together with cross-stitches, for rag dolls and zombies.</source>
        <translation>Una línea sujeta con puntadas en cruz, para muñecos de trapo y zombis.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Píxel</translation>
    </message>
    <message>
        <source>A blocky mouth on a grid, for robots and retro characters.</source>
        <translation>Una boca pixelada sobre una cuadrícula, para robots y personajes retro.</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>Glowing bars that grow as the mouth opens, and a row of dots when shut. Fill lights the bars.</source>
        <translation>Barras luminosas que crecen al abrirse la boca, y una fila de puntos al cerrarse. El relleno ilumina las barras.</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Crear boca</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Line color and brush.</source>
        <translation>Color y pincel del trazo.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Color de relleno. Un relleno transparente deja Línea sin rellenar.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Color inside the mouth. A clear color leaves the opening empty.</source>
        <translation>Color del interior de la boca. Un color transparente deja la abertura vacía.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Dientes</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Color de los dientes superiores.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Lengua</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Color de la lengua. Un color transparente la oculta.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Grosor del trazo de esta boca generada.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Exagerar</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Amplía la expresión. 1 sigue la cara tal como se lee. Valores mayores acentúan más las sonrisas, los ceños y las aberturas.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Apertura máx.</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Cuánto puede abrirse la boca. Un valor menor evita que la boca de un personaje pequeño se trague la cara.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Labio superior</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 abre bajando la mandíbula. 1 sube el labio superior tanto como baja el inferior.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Afinado</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 es una línea uniforme. Valores mayores afinan las comisuras como una pincelada.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Ánimo</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>A la izquierda tiende a triste, a la derecha a alegre. El centro sigue la cara tal como se lee. En los extremos, la expresión contraria apenas se nota.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Hoyuelos en las comisuras sonrientes y una línea corta bajo un labio inferior abierto.</translation>
    </message>
    <message>
        <source>Each Preston Blair mouth, with the settings above.</source>
        <translation>Cada boca de Preston Blair, con los ajustes de arriba.</translation>
    </message>
    <message>
        <source>Apply builds these ten mouths as frames of a clip on the segment, sized to its length.</source>
        <translation>Aplicar crea estas diez bocas como fotogramas de un clip en el segmento, a la escala de su longitud.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>FV</source>
        <translation>FV</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>MBP</source>
        <translation>MBP</translation>
    </message>
    <message>
        <source>WQ</source>
        <translation>WQ</translation>
    </message>
    <message>
        <source>etc</source>
        <translation>etc</translation>
    </message>
    <message>
        <source>rest</source>
        <translation>reposo</translation>
    </message>
</context>
<context>
    <name>CrtSceneFxWidget</name>
    <message>
        <source>Old TV</source>
        <translation>TV antigua</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Líneas de barrido</translation>
    </message>
    <message>
        <source>How dark the horizontal TV lines are.</source>
        <translation>Lo oscuras que son las líneas horizontales de la TV.</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Separación de líneas</translation>
    </message>
    <message>
        <source>Distance between scanlines, in pixels.</source>
        <translation>Distancia entre las líneas de barrido, en píxeles.</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Curvatura</translation>
    </message>
    <message>
        <source>How much the picture bows like an old CRT tube.</source>
        <translation>Cuánto se curva la imagen, como un viejo tubo de rayos catódicos.</translation>
    </message>
    <message>
        <source>RGB fringe</source>
        <translation>Franja RGB</translation>
    </message>
    <message>
        <source>How far red and blue shift apart, in pixels.</source>
        <translation>Cuánto se separan el rojo y el azul, en píxeles.</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Color de línea</translation>
    </message>
    <message>
        <source>Color mixed into the dark scanlines.</source>
        <translation>Color mezclado en las líneas de barrido oscuras.</translation>
    </message>
    <message>
        <source>Effect strength</source>
        <translation>Intensidad del efecto</translation>
    </message>
    <message>
        <source>How strongly the CRT look is mixed over the original frame.</source>
        <translation>Con qué fuerza se mezcla el aspecto de TV de tubo sobre el fotograma original.</translation>
    </message>
</context>
<context>
    <name>CustomTweenPopup</name>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Añadir fotograma interpolado personalizado</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DirectionalBlurFxWidget</name>
    <message>
        <source>Directional Blur</source>
        <translation>Desenfoque direccional</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
</context>
<context>
    <name>Director</name>
    <message>
        <source>Morph from Frames</source>
        <translation>Morph a partir de fotogramas</translation>
    </message>
    <message>
        <source>No backup files found.</source>
        <translation>No se encontraron copias de seguridad.</translation>
    </message>
    <message>
        <source>Make Rubber Limb is not available on ellipse segments.</source>
        <translation>Crear extremidad elástica no está disponible en segmentos de elipse.</translation>
    </message>
    <message>
        <source>Make Rubber Limb needs a non-static line segment.</source>
        <translation>Crear extremidad elástica necesita un segmento de línea no estático.</translation>
    </message>
    <message>
        <source>Rubber limb created (%1 segments).</source>
        <translation>Extremidad elástica creada (%1 segmentos).</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Personaje %1</translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation>Copia de %1</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Este clip está bloqueado.</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personaje</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Importar archivo de Photoshop</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Este archivo de Photoshop no tiene capas de imagen visibles que importar.</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Capa %1</translation>
    </message>
    <message>
        <source>The frames of “%1” span too large an area to import (%2 × %3 pixels).</source>
        <translation>Los fotogramas de «%1» abarcan un área demasiado grande para importarlos (%2 × %3 píxeles).</translation>
    </message>
    <message>
        <source>Left Foot</source>
        <translation>Pie izquierdo</translation>
    </message>
    <message>
        <source>Left Lower Leg</source>
        <translation>Pierna izquierda</translation>
    </message>
    <message>
        <source>Left Upper Leg</source>
        <translation>Muslo izquierdo</translation>
    </message>
    <message>
        <source>Right Foot</source>
        <translation>Pie derecho</translation>
    </message>
    <message>
        <source>Right Lower Leg</source>
        <translation>Pierna derecha</translation>
    </message>
    <message>
        <source>Right Upper Leg</source>
        <translation>Muslo derecho</translation>
    </message>
    <message>
        <source>Left Hand</source>
        <translation>Mano izquierda</translation>
    </message>
    <message>
        <source>Left Lower Arm</source>
        <translation>Antebrazo izquierdo</translation>
    </message>
    <message>
        <source>Left Upper Arm</source>
        <translation>Brazo izquierdo</translation>
    </message>
    <message>
        <source>Right Hand</source>
        <translation>Mano derecha</translation>
    </message>
    <message>
        <source>Right Lower Arm</source>
        <translation>Antebrazo derecho</translation>
    </message>
    <message>
        <source>Right Upper Arm</source>
        <translation>Brazo derecho</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torso</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Cabeza</translation>
    </message>
    <message>
        <source>A clip can&apos;t contain itself or one of its ancestors.</source>
        <translation>Un clip no puede contenerse a sí mismo ni a uno de sus antecesores.</translation>
    </message>
    <message>
        <source>Clip %1</source>
        <translation>Clip %1</translation>
    </message>
    <message>
        <source>Save Frames as a Clip</source>
        <translation>Guardar fotogramas como clip</translation>
    </message>
    <message>
        <source>The clip could not be saved to the library.

%1</source>
        <translation>No se pudo guardar el clip en la biblioteca.

%1</translation>
    </message>
    <message>
        <source>Preparing to Edit Movie. Please wait.</source>
        <translation>Preparando la edición del clip. Espere, por favor.</translation>
    </message>
    <message>
        <source>Only clips with a single frame can be split. Use Edit Clip for multi-frame clips.</source>
        <translation>Solo se pueden dividir los clips de un solo fotograma. Use Editar clip para los clips de varios fotogramas.</translation>
    </message>
    <message>
        <source>This clip can&apos;t be split with exact visual fidelity because it has been bent, tapered, or has a non-default thickness factor. Reset those on the clip&apos;s segment first, then split.</source>
        <translation>Este clip no se puede dividir con fidelidad visual exacta porque se ha curvado, afinado o tiene un factor de grosor no predeterminado. Restablezca primero esos valores en el segmento del clip y luego divídalo.</translation>
    </message>
    <message>
        <source>Clip is now unique. Edit Clip will no longer change other instances.</source>
        <translation>El clip ahora es único. Editar clip ya no cambiará las demás instancias.</translation>
    </message>
    <message>
        <source>Clip is now unique (disconnected from the library file).</source>
        <translation>El clip ahora es único (desconectado del archivo de biblioteca).</translation>
    </message>
    <message>
        <source>This clip is already unique.</source>
        <translation>Este clip ya es único.</translation>
    </message>
    <message>
        <source>Adding strokes to figure %1, segment %2 — press Esc to finish</source>
        <translation>Añadiendo trazos a la figura %1, segmento %2: pulse Escape para terminar</translation>
    </message>
    <message>
        <source>Combining strokes on figure %1 — press Esc to finish</source>
        <translation>Combinando trazos en la figura %1: pulse Escape para terminar</translation>
    </message>
    <message>
        <source>Draw Connected — next strokes share a figure (Esc to finish)</source>
        <translation>Dibujo conectado: los trazos siguientes comparten figura (Escape para terminar)</translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation>Exportar vídeo</translation>
    </message>
    <message>
        <source>Exporting Video</source>
        <translation>Exportando vídeo</translation>
    </message>
    <message>
        <source>Export Gif</source>
        <translation>Exportar GIF</translation>
    </message>
    <message>
        <source>Exporting Gif</source>
        <translation>Exportando GIF</translation>
    </message>
    <message>
        <source>Export Image Sequence</source>
        <translation>Exportar secuencia de imágenes</translation>
    </message>
    <message>
        <source>Exporting Image Sequence</source>
        <translation>Exportando secuencia de imágenes</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>Can&apos;t add strokes to a rubber drawing.</source>
        <translation>No se pueden añadir trazos a un dibujo elástico.</translation>
    </message>
    <message>
        <source>The picture cannot be rotated: its file cannot be read.</source>
        <translation>No se puede girar la imagen: no se puede leer su archivo.</translation>
    </message>
    <message>
        <source>the GIF&apos;s frames cannot be read.</source>
        <translation>no se pueden leer los fotogramas del GIF.</translation>
    </message>
    <message>
        <source>Import Image Sequence</source>
        <translation>Importar secuencia de imágenes</translation>
    </message>
    <message>
        <source>Image Sequence</source>
        <translation>Secuencia de imágenes</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>No se encontró ningún archivo de imagen legible.</translation>
    </message>
    <message>
        <source>None of the selected files could be linked.</source>
        <translation>No se pudo vincular ninguno de los archivos seleccionados.</translation>
    </message>
    <message>
        <source>Imported 1 frame (%1)</source>
        <translation>1 fotograma importado (%1)</translation>
    </message>
    <message>
        <source>Imported %1 frames (%2 – %3)</source>
        <translation>%1 fotogramas importados (%2 – %3)</translation>
    </message>
    <message>
        <source>Select 2 or more segments on the same figure (Ctrl/Cmd-drag), then Link Segments.</source>
        <translation>Seleccione 2 o más segmentos de la misma figura (Control/Cmd+arrastrar) y luego Vincular segmentos.</translation>
    </message>
    <message>
        <source>Segments linked — drag one to move both (Esc to unlink).</source>
        <translation>Segmentos vinculados: arrastre uno para mover ambos (Escape para desvincular).</translation>
    </message>
    <message>
        <source>Segments unlinked.</source>
        <translation>Segmentos desvinculados.</translation>
    </message>
    <message>
        <source>No linked segments in the current selection.</source>
        <translation>No hay segmentos vinculados en la selección actual.</translation>
    </message>
    <message>
        <source>At least one layer needs to be visible.</source>
        <translation>Al menos una capa debe estar visible.</translation>
    </message>
    <message>
        <source>This layer is hidden. 
Press and hold to show the layer.</source>
        <translation>Esta capa está oculta. 
Mantenga pulsado para mostrar la capa.</translation>
    </message>
    <message>
        <source>Can&apos;t save to the library: a clip contains itself or one of its ancestors.</source>
        <translation>No se puede guardar en la biblioteca: un clip se contiene a sí mismo o a uno de sus antecesores.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>The item could not be saved to the library.

%1</source>
        <translation>No se pudo guardar el elemento en la biblioteca.

%1</translation>
    </message>
    <message>
        <source>The selected library item could not be found.
Please verify that the library item exists and restart Vellumkin.</source>
        <translation>No se encuentra el elemento de biblioteca seleccionado.
Compruebe que el elemento de biblioteca existe y reinicie Vellumkin.</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Física</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to bake.</source>
        <translation>El fotograma de inicio de la física está después del final de la escena: no hay nada que fijar.</translation>
    </message>
    <message>
        <source>Physics start is past the end of every visible unlocked layer — nothing to bake.</source>
        <translation>El inicio de la física está después del final de todas las capas visibles y desbloqueadas: no hay nada que fijar.</translation>
    </message>
    <message>
        <source>Could not build live physics preview for this window — nothing to bake.</source>
        <translation>No se pudo crear la vista previa de física en directo para este intervalo: no hay nada que fijar.</translation>
    </message>
    <message>
        <source>Live bake did not write any keyframes. Try narrowing the physics window or check that layers span the bake range.</source>
        <translation>La fijación en directo no escribió ningún fotograma clave. Pruebe a acotar el intervalo de física o compruebe que las capas abarcan el rango que se fija.</translation>
    </message>
    <message>
        <source>There is no layer to read.</source>
        <translation>No hay ninguna capa que leer.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Esta capa está bloqueada.</translation>
    </message>
    <message>
        <source>Select the figure to save.</source>
        <translation>Seleccione la figura que desea guardar.</translation>
    </message>
    <message>
        <source>Map this figure&apos;s limbs before saving an action.</source>
        <translation>Asigne las extremidades de esta figura antes de guardar una acción.</translation>
    </message>
    <message>
        <source>Select the frames that make up the action.</source>
        <translation>Seleccione los fotogramas que forman la acción.</translation>
    </message>
    <message>
        <source>That figure is not on enough of the selected frames.</source>
        <translation>Esa figura no está en suficientes fotogramas seleccionados.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>Guardado en su biblioteca.</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Falta</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>No hay ninguna cámara disponible.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>No se encontró ninguna cámara.</translation>
    </message>
    <message>
        <source>Using the stop-motion camera.</source>
        <translation>Usando la cámara de stop motion.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>La cámara no se abrió.</translation>
    </message>
    <message>
        <source>Camera is off.</source>
        <translation>La cámara está apagada.</translation>
    </message>
    <message>
        <source>Step into frame. The controller still drives what you assigned to it.</source>
        <translation>Entre en el encuadre. El mando sigue controlando lo que le asignó.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entre en el encuadre.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene, nor kept.</source>
        <translation>No se pudo añadir la voz de la toma a la escena ni conservarla.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene. It was kept as %1.</source>
        <translation>No se pudo añadir la voz de la toma a la escena. Se conservó como %1.</translation>
    </message>
    <message>
        <source>Project Colors</source>
        <translation>Colores del proyecto</translation>
    </message>
    <message>
        <source>No visible and unlocked layers are available for physics generation.</source>
        <translation>No hay capas visibles y desbloqueadas disponibles para generar la física.</translation>
    </message>
    <message>
        <source>No visible and unlocked layers contain physics-enabled figures at the current frame.</source>
        <translation>Ninguna capa visible y desbloqueada contiene figuras con física en el fotograma actual.</translation>
    </message>
    <message>
        <source>No figures are available for physics simulation.</source>
        <translation>No hay figuras disponibles para la simulación física.</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to simulate.</source>
        <translation>El fotograma de inicio de la física está después del final de la escena: no hay nada que simular.</translation>
    </message>
    <message>
        <source>Could not open: %1</source>
        <translation>No se pudo abrir: %1</translation>
    </message>
    <message>
        <source>Not a container; wrote decoded scene.xml only
%1</source>
        <translation>No es un contenedor; solo se escribió el scene.xml decodificado
%1</translation>
    </message>
    <message>
        <source>Unpacked container: scene.xml + %1 asset(s)
%2</source>
        <translation>Contenedor desempaquetado: scene.xml + %1 recurso(s)
%2</translation>
    </message>
    <message>
        <source>The project file does not exist: %1</source>
        <translation>El archivo del proyecto no existe: %1</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Elija un archivo de proyecto.</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before opening?
</source>
        <translation>Hay trabajo sin guardar.
¿Guardar antes de abrir?
</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>Error al abrir</translation>
    </message>
    <message>
        <source>Missing Pictures</source>
        <translation>Imágenes que faltan</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of this project are missing from the file and show empty.</source>
        <translation>
            <numerusform>Falta %n imagen de este proyecto en el archivo y se muestra vacía.</numerusform>
            <numerusform>Faltan %n imágenes de este proyecto en el archivo y se muestran vacías.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Clips</source>
        <translation>Clips dañados</translation>
    </message>
    <message numerus="yes">
        <source>%n clip reference(s) of this project made a clip contain itself and were removed.</source>
        <translation>
            <numerusform>Se eliminó %n referencia de clip de este proyecto que hacía que un clip se contuviera a sí mismo.</numerusform>
            <numerusform>Se eliminaron %n referencias de clip de este proyecto que hacían que un clip se contuviera a sí mismo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found. It was not added.</source>
        <translation>No se encontró «%1». No se añadió.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read. It was not added.</source>
        <translation>«%1» no es un archivo de sonido legible. No se añadió.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read. It was not added.</source>
        <translation>No se pudo leer «%1». No se añadió.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 guardado</translation>
    </message>
    <message>
        <source>Could not write the project file:
%1</source>
        <translation>No se pudo escribir el archivo del proyecto:
%1</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Import Scene</source>
        <translation>Importar escena</translation>
    </message>
    <message>
        <source>The scene has no Layer %1 to import to. Add the layer or choose another.</source>
        <translation>La escena no tiene una capa %1 en la que importar. Añada la capa o elija otra.</translation>
    </message>
    <message>
        <source>The current layer has no key to import to. Add a key first.</source>
        <translation>La capa actual no tiene ningún fotograma clave en el que importar. Añada antes un fotograma clave.</translation>
    </message>
    <message>
        <source>Importing Scene. Please wait.    </source>
        <translation>Importando la escena. Espere, por favor.    </translation>
    </message>
    <message>
        <source>Live dynamics preview off.</source>
        <translation>Vista previa de dinámica en directo desactivada.</translation>
    </message>
    <message>
        <source>Select an image or clip to edit bones.</source>
        <translation>Seleccione una imagen o un clip para editar sus huesos.</translation>
    </message>
    <message>
        <source>The image or clip host and root bone cannot be deleted.</source>
        <translation>No se pueden eliminar el anfitrión de la imagen o del clip ni el hueso raíz.</translation>
    </message>
    <message>
        <source>Select an image or clip to apply its rig.</source>
        <translation>Seleccione una imagen o un clip para aplicar su rig.</translation>
    </message>
    <message>
        <source>Select other frames to apply the rig to.</source>
        <translation>Seleccione otros fotogramas a los que aplicar el rig.</translation>
    </message>
    <message>
        <source>No other frames have this image or clip.</source>
        <translation>Ningún otro fotograma contiene esta imagen o clip.</translation>
    </message>
    <message numerus="yes">
        <source>Applied the rig to %n frame(s).</source>
        <translation>
            <numerusform>Rig aplicado a %n fotograma.</numerusform>
            <numerusform>Rig aplicado a %n fotogramas.</numerusform>
        </translation>
    </message>
    <message>
        <source>These sounds were not found and stay silent until their files are back:
%1</source>
        <translation>No se encontraron estos sonidos; permanecerán en silencio hasta que vuelvan sus archivos:
%1</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message>
        <source>Export Stop Motion Sequence</source>
        <translation>Exportar secuencia de stop motion</translation>
    </message>
    <message>
        <source>This project has no Stop Motion layer.</source>
        <translation>Este proyecto no tiene ninguna capa de stop motion.</translation>
    </message>
    <message>
        <source>No stop-motion capture folder is available for this project.</source>
        <translation>No hay ninguna carpeta de capturas de stop motion disponible para este proyecto.</translation>
    </message>
    <message>
        <source>There are no stop-motion captures to export.</source>
        <translation>No hay capturas de stop motion que exportar.</translation>
    </message>
    <message>
        <source>There are no stop-motion frames to export.</source>
        <translation>No hay fotogramas de stop motion que exportar.</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence</source>
        <translation>Exportar secuencia de imágenes de stop motion</translation>
    </message>
    <message>
        <source>Exporting stop-motion sequence…</source>
        <translation>Exportando la secuencia de stop motion…</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Exportación cancelada.</translation>
    </message>
    <message>
        <source>Exported %1 sequence frame(s) (%2 file(s)).</source>
        <translation>Fotogramas de secuencia exportados: %1 (%2 archivo(s)).</translation>
    </message>
    <message>
        <source>%1 source file(s) were missing and were skipped.</source>
        <translation>Faltaban %1 archivo(s) de origen y se omitieron.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>No stop-motion image files could be exported.</source>
        <translation>No se pudo exportar ningún archivo de imagen de stop motion.</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion</source>
        <translation>Reconstruir stop motion</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder</source>
        <translation>Reconstruir stop motion desde la carpeta de imágenes</translation>
    </message>
    <message>
        <source>Rebuilding stop-motion timeline…</source>
        <translation>Reconstruyendo la línea de tiempo de stop motion…</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with 1 frame (%1)</source>
        <translation>Stop motion reconstruido con 1 fotograma (%1)</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with %1 frames (%2 – %3)</source>
        <translation>Stop motion reconstruido con %1 fotogramas (%2 – %3)</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Crear ciclo</translation>
    </message>
    <message>
        <source>Cycle Start:</source>
        <translation>Inicio del ciclo:</translation>
    </message>
    <message>
        <source>Cycle End:</source>
        <translation>Fin del ciclo:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Repeticiones:</translation>
    </message>
    <message>
        <source>Include Momentum</source>
        <translation>Incluir impulso</translation>
    </message>
    <message>
        <source>The to frame should be higher than the from frame.
Please try again.</source>
        <translation>El fotograma final debe ser posterior al inicial.
Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>One or more figures could not be cycled.
Figures should appear on every frame of the cycle range.</source>
        <translation>No se pudo crear el ciclo de una o varias figuras.
Las figuras deben aparecer en todos los fotogramas del rango del ciclo.</translation>
    </message>
    <message>
        <source>From Timeline Frame:</source>
        <translation>Desde el fotograma de la línea de tiempo:</translation>
    </message>
    <message>
        <source>To Timeline Frame:</source>
        <translation>Hasta el fotograma de la línea de tiempo:</translation>
    </message>
    <message>
        <source>The from frame can&apos;t be higher than the to frame.
Please try again.</source>
        <translation>El fotograma inicial no puede ser posterior al final.
Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Copy To Frames</source>
        <translation>Copiar en fotogramas</translation>
    </message>
    <message>
        <source>Copies the selected figures from the current keyframe into every keyframe within the range.</source>
        <translation>Copia las figuras seleccionadas del fotograma clave actual en cada fotograma clave del rango.</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Copiar posición en un rango de fotogramas</translation>
    </message>
    <message>
        <source>Moves the selected figures to this position in every keyframe within the range.</source>
        <translation>Mueve las figuras seleccionadas a esta posición en cada fotograma clave del rango.</translation>
    </message>
    <message>
        <source>Replace Figure</source>
        <translation>Sustituir figura</translation>
    </message>
    <message>
        <source>Replaces the selected figures in every keyframe within the range with the ones from the current keyframe.</source>
        <translation>Sustituye las figuras seleccionadas en cada fotograma clave del rango por las del fotograma clave actual.</translation>
    </message>
    <message>
        <source>Delete From Frames</source>
        <translation>Eliminar de fotogramas</translation>
    </message>
    <message>
        <source>Deletes the selected figures from every keyframe within the range.</source>
        <translation>Elimina las figuras seleccionadas de cada fotograma clave del rango.</translation>
    </message>
    <message>
        <source>Import Video</source>
        <translation>Importar vídeo</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>No se encontró FFmpeg.

Instale el paquete ffmpeg de su sistema o coloque el programa ffmpeg en el PATH.</translation>
    </message>
    <message>
        <source>Import Video Needs a Saved Project</source>
        <translation>Importar vídeo necesita un proyecto guardado</translation>
    </message>
    <message>
        <source>Import Video extracts frames next to your project file (in a &lt;project&gt;_VideoImport folder).

Save the project, then choose Import Video again.</source>
        <translation>Importar vídeo extrae los fotogramas junto al archivo del proyecto (en una carpeta &lt;project&gt;_VideoImport).

Guarde el proyecto y vuelva a elegir Importar vídeo.</translation>
    </message>
    <message>
        <source>Video Files (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All Files (*)</source>
        <translation>Archivos de vídeo (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>This file is not a video that can be imported:
%1</source>
        <translation>Este archivo no es un vídeo que se pueda importar:
%1</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Elija un rango de más de una fracción de segundo.</translation>
    </message>
    <message>
        <source>Could not create output folder:
%1</source>
        <translation>No se pudo crear la carpeta de salida:
%1</translation>
    </message>
    <message>
        <source>Extracting video frames…</source>
        <translation>Extrayendo los fotogramas del vídeo…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Error al extraer los fotogramas:
%1</translation>
    </message>
    <message>
        <source>Extracting audio…</source>
        <translation>Extrayendo el audio…</translation>
    </message>
    <message>
        <source>Importing image sequence…</source>
        <translation>Importando la secuencia de imágenes…</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>No se extrajo ningún fotograma del vídeo.</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps without the audio</source>
        <translation>%1 fotogramas importados a %2 fps sin el audio</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps (no audio track)</source>
        <translation>%1 fotogramas importados a %2 fps (sin pista de audio)</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Make Rubber Limb</source>
        <translation>Crear extremidad elástica</translation>
    </message>
    <message>
        <source>Number of segments:</source>
        <translation>Número de segmentos:</translation>
    </message>
    <message>
        <source>Export completed successfully.</source>
        <translation>La exportación se completó correctamente.</translation>
    </message>
    <message>
        <source>Could not create the temporary export folder.</source>
        <translation>No se pudo crear la carpeta temporal de exportación.</translation>
    </message>
    <message>
        <source>The video export failed.</source>
        <translation>Falló la exportación de vídeo.</translation>
    </message>
    <message>
        <source>The GIF export failed.</source>
        <translation>Falló la exportación a GIF.</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting frame %1.</source>
        <translation>Falló el renderizado OpenGL al exportar el fotograma %1.</translation>
    </message>
    <message>
        <source>Could not save exported frame %1.</source>
        <translation>No se pudo guardar el fotograma exportado %1.</translation>
    </message>
    <message>
        <source>Finalizing Video - Please wait.</source>
        <translation>Finalizando el vídeo - Espere, por favor.</translation>
    </message>
    <message>
        <source>Adding Sounds - Please wait.</source>
        <translation>Añadiendo sonidos - Espere, por favor.</translation>
    </message>
    <message>
        <source>Finalizing Gif - Please wait.</source>
        <translation>Finalizando el GIF - Espere, por favor.</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Exportar fotograma actual</translation>
    </message>
    <message>
        <source>Image Files (*.png)</source>
        <translation>Archivos de imagen (*.png)</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting the current frame.</source>
        <translation>Falló el renderizado OpenGL al exportar el fotograma actual.</translation>
    </message>
    <message>
        <source>Could not save the exported current frame.</source>
        <translation>No se pudo guardar el fotograma actual exportado.</translation>
    </message>
    <message>
        <source>Could not save the background image.</source>
        <translation>No se pudo guardar la imagen de fondo.</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Crear fondo a partir del fotograma</translation>
    </message>
    <message>
        <source>The frame was saved as %1, but it could not be made the background.

%2</source>
        <translation>El fotograma se guardó como %1, pero no se pudo convertir en fondo.

%2</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Boca</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Ojos</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp *.gif)</source>
        <translation>Archivos de imagen(*.png *.jpg *.webp *.gif)</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Archivos de imagen(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</source>
        <translation>Archivos de imagen (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Figure %1 Selected   |  Layer:  %2  |  Frame: %3 of %4  |  %5</source>
        <translation>Figura %1 seleccionada   |  Capa:  %2  |  Fotograma: %3 de %4  |  %5</translation>
    </message>
    <message>
        <source>Multiple Figures Selected   |  Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Varias figuras seleccionadas   |  Capa:  %1  |  Fotograma: %2 de %3  |  %4</translation>
    </message>
    <message>
        <source>Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Capa:  %1  |  Fotograma: %2 de %3  |  %4</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Archivos de proyecto (*.vkproj)</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj);;All Files (*)</source>
        <translation>Archivos de proyecto (*.vkproj);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Project Files(*.vkproj)</source>
        <translation>Archivos de proyecto(*.vkproj)</translation>
    </message>
    <message>
        <source>No image files were found in:
%1</source>
        <translation>No se encontraron archivos de imagen en:
%1</translation>
    </message>
    <message>
        <source>This will replace the existing Stop Motion timeline with one frame per image in the folder. Continue?</source>
        <translation>Esto sustituirá la línea de tiempo de stop motion existente por un fotograma por cada imagen de la carpeta. ¿Continuar?</translation>
    </message>
    <message>
        <source>None of the files in that folder could be read as images.</source>
        <translation>Ninguno de los archivos de esa carpeta se pudo leer como imagen.</translation>
    </message>
    <message>
        <source>Insert Text Here</source>
        <translation>Insertar texto aquí</translation>
    </message>
    <message>
        <source>Could not create the image sequence folder.
Please check the folder path and try again.</source>
        <translation>No se pudo crear la carpeta de la secuencia de imágenes.
Compruebe la ruta de la carpeta e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Seleccione el segmento en el que se debe dibujar la boca.</translation>
    </message>
    <message>
        <source>Rhubarb produced no usable mouth cues.</source>
        <translation>Rhubarb no generó ninguna marca de boca utilizable.</translation>
    </message>
    <message>
        <source>Selected sound clip is missing.</source>
        <translation>No se encuentra el clip de sonido seleccionado.</translation>
    </message>
    <message>
        <source>Invalid layer for lip sync.</source>
        <translation>Capa no válida para la sincronización labial.</translation>
    </message>
    <message>
        <source>Selected sound has zero duration.</source>
        <translation>El sonido seleccionado no tiene duración.</translation>
    </message>
    <message>
        <source>No lip sync frames fall at or after the current frame.</source>
        <translation>Ningún fotograma de sincronización labial cae en el fotograma actual o después.</translation>
    </message>
    <message>
        <source>Could not write the mouth onto the selected figure.</source>
        <translation>No se pudo escribir la boca en la figura seleccionada.</translation>
    </message>
    <message>
        <source>Built-in mouths need a vector clip. An image mouth has no points to move.</source>
        <translation>Las bocas integradas necesitan un clip vectorial. Una boca de imagen no tiene puntos que mover.</translation>
    </message>
    <message>
        <source>This clip has no drawings.</source>
        <translation>Este clip no tiene dibujos.</translation>
    </message>
    <message>
        <source>This mouth has no points to move.</source>
        <translation>Esta boca no tiene puntos que mover.</translation>
    </message>
    <message>
        <source>Select a segment with images or a clip.</source>
        <translation>Seleccione un segmento con imágenes o un clip.</translation>
    </message>
    <message>
        <source>Could not write lip sync frames onto the selected segment.</source>
        <translation>No se pudieron escribir los fotogramas de sincronización labial en el segmento seleccionado.</translation>
    </message>
    <message>
        <source>Choose a morph channel.</source>
        <translation>Elija un canal de morph.</translation>
    </message>
    <message>
        <source>Could not write the mouth morph onto the selected segment.</source>
        <translation>No se pudo escribir el morph de boca en el segmento seleccionado.</translation>
    </message>
    <message>
        <source>Could not load the selected sound.</source>
        <translation>No se pudo cargar el sonido seleccionado.</translation>
    </message>
    <message>
        <source>Selected sound has an empty trim range.</source>
        <translation>El rango recortado del sonido seleccionado está vacío.</translation>
    </message>
    <message>
        <source>Failed to write temporary WAV for Rhubarb.</source>
        <translation>No se pudo escribir el archivo WAV temporal para Rhubarb.</translation>
    </message>
    <message>
        <source>Bringing the stop-motion captures to the project&apos;s capture folder…</source>
        <translation>Llevando las capturas de stop motion a la carpeta de capturas del proyecto…</translation>
    </message>
    <message>
        <source>The sound could not be written, so the export would have no sound.
Export without sound?</source>
        <translation>No se pudo escribir el sonido, así que la exportación no tendría sonido.
¿Exportar sin sonido?</translation>
    </message>
    <message>
        <source>Failed to extract the trimmed audio range.</source>
        <translation>No se pudo extraer el intervalo de audio recortado.</translation>
    </message>
    <message>
        <source>Failed to convert audio for Rhubarb.</source>
        <translation>No se pudo convertir el audio para Rhubarb.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a sample rate outside 1,000 to 384,000 Hz. It was not added.</source>
        <translation>«%1» tiene una frecuencia de muestreo fuera de 1000 a 384 000 Hz. No se ha añadido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its header promises more sound than the file holds. It was not added.</source>
        <translation>«%1» está dañado: su cabecera promete más sonido del que contiene el archivo. No se ha añadido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no sound. It was not added.</source>
        <translation>«%1» no contiene sonido. No se ha añadido.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>No se puede reproducir el sonido: no se encontró ningún dispositivo de salida de audio.</translation>
    </message>
    <message>
        <source>The timeline is too long for its sound to be mixed (more than about 1 hour 40 minutes): it plays without sound.</source>
        <translation>La línea de tiempo es demasiado larga para mezclar su sonido (más de 1 hora y 40 minutos aproximadamente): se reproduce sin sonido.</translation>
    </message>
    <message>
        <source>Preparing the sound…</source>
        <translation>Preparando el sonido…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Abriendo el proyecto…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preparing the parts’ images…</source>
        <translation>Preparando las imágenes de las partes…</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>Leyendo «%1»…</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: no frame holds a figure.</source>
        <translation>No hay nada con lo que hacer un clip: ningún fotograma contiene una figura.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected frames hold no figures.</source>
        <translation>No hay nada con lo que hacer un clip: los fotogramas seleccionados no contienen figuras.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected figures are not on the selected frames.</source>
        <translation>No hay nada con lo que hacer un clip: las figuras seleccionadas no están en los fotogramas seleccionados.</translation>
    </message>
    <message>
        <source>The clipboard holds figures, not frames: use Paste to add them.</source>
        <translation>El portapapeles contiene figuras, no fotogramas: use Pegar para añadirlas.</translation>
    </message>
    <message>
        <source>%1: holds no sound</source>
        <translation>%1: no contiene sonido</translation>
    </message>
    <message>
        <source>%1: its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>%1: su frecuencia de muestreo está fuera de 1.000 a 384.000 Hz</translation>
    </message>
    <message>
        <source>%1: damaged, its header promises more sound than the file holds</source>
        <translation>%1: dañado, su cabecera promete más sonido del que contiene el archivo</translation>
    </message>
    <message>
        <source>These sounds cannot be played and stay silent; their clips keep them:
%1</source>
        <translation>Estos sonidos no se pueden reproducir y quedan en silencio; sus clips los conservan:
%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read: %2. It was not added.</source>
        <translation>«%1» no es un archivo de sonido legible: %2. No se ha añadido.</translation>
    </message>
    <message>
        <source>%1-bit floating point</source>
        <translation>coma flotante de %1 bits</translation>
    </message>
    <message>
        <source>%1-bit integers</source>
        <translation>enteros de %1 bits</translation>
    </message>
    <message>
        <source>its sound is in an encoding the program does not read (format code 0x%1)</source>
        <translation>su sonido está en una codificación que el programa no lee (código de formato 0x%1)</translation>
    </message>
    <message>
        <source>its sound is encoded as %1, which the program does not read</source>
        <translation>su sonido está codificado como %1, que el programa no lee</translation>
    </message>
    <message>
        <source>it has %1 channels; only mono and stereo sounds are read</source>
        <translation>tiene %1 canales; solo se leen sonidos mono y estéreo</translation>
    </message>
    <message>
        <source>its samples are stored big-endian</source>
        <translation>sus muestras están guardadas en big-endian</translation>
    </message>
    <message>
        <source>it is larger than the 2 GB that the program reads</source>
        <translation>es mayor que los 2 GB que lee el programa</translation>
    </message>
    <message>
        <source>%1: not a sound file that can be read, %2</source>
        <translation>%1: no es un archivo de sonido legible, %2</translation>
    </message>
    <message>
        <source>“%1” is damaged: only part of it could be read.

These layers came in:
%2</source>
        <translation>«%1» está dañado: solo se pudo leer una parte.

Se importaron estas capas:
%2</translation>
    </message>
    <message>
        <source>the WebP&apos;s frames cannot be read.</source>
        <translation>no se pueden leer los fotogramas del WebP.</translation>
    </message>
    <message>
        <source>Checking the pictures…</source>
        <translation>Comprobando las imágenes…</translation>
    </message>
    <message>
        <source>Reading the video…</source>
        <translation>Leyendo el vídeo…</translation>
    </message>
    <message>
        <source>Video import cancelled.</source>
        <translation>Importación de vídeo cancelada.</translation>
    </message>
    <message>
        <source>The photo &quot;%1&quot; cannot be shown: %2</source>
        <translation>La foto «%1» no se puede mostrar: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of the folder could not be shown and were left out:
%1</source>
        <translation>
            <numerusform>%n imagen de la carpeta no se pudo mostrar y se dejó fuera:
%1</numerusform>
            <numerusform>%n imágenes de la carpeta no se pudieron mostrar y se dejaron fuera:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps with audio</source>
        <translation>%1 fotogramas importados a %2 fps con el audio</translation>
    </message>
    <message>
        <source>Baking live physics…</source>
        <translation>Horneando la física en vivo…</translation>
    </message>
    <message>
        <source>The voice of the take could not be written (is the disk full?). The take has no voice.</source>
        <translation>No se pudo escribir la voz de la toma (¿está lleno el disco?). La toma no tiene voz.</translation>
    </message>
    <message>
        <source>The voice of the take could not all be written (is the disk full?). It was added up to where the writing stopped.</source>
        <translation>No se pudo escribir toda la voz de la toma (¿está lleno el disco?). Se añadió hasta donde se detuvo la escritura.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too long: the program holds at most 2 GB of one sound, about 100 minutes of stereo at 44,100 Hz. It was not added.</source>
        <translation>«%1» es demasiado largo: el programa guarda como máximo 2 GB de un sonido, unos 100 minutos en estéreo a 44 100 Hz. No se ha añadido.</translation>
    </message>
    <message>
        <source>%1: too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>%1: demasiado largo, el programa guarda como máximo 2 GB de un sonido (unos 100 minutos en estéreo a 44 100 Hz)</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>No hay fotogramas que exportar.</translation>
    </message>
    <message>
        <source>Could not write into the image sequence folder:
%1</source>
        <translation>No se pudo escribir en la carpeta de la secuencia de imágenes:
%1</translation>
    </message>
    <message>
        <source>Could not move %1 into place: %2</source>
        <translation>No se pudo colocar %1 en su sitio: %2</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>frame %1 could not be written to the cache: %2</source>
        <translation>no se pudo escribir el fotograma %1 en la caché: %2</translation>
    </message>
    <message>
        <source>the frame cache folder %1 could not be made.</source>
        <translation>no se pudo crear la carpeta de caché de fotogramas %1.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>no se puede leer el archivo.</translation>
    </message>
    <message>
        <source>the frame cache folder %1 takes no new folder: %2</source>
        <translation>la carpeta de caché de fotogramas %1 no admite carpetas nuevas: %2</translation>
    </message>
    <message>
        <source>the frames could not be kept in the cache: %1</source>
        <translation>no se pudieron conservar los fotogramas en la caché: %1</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… y %n más</numerusform>
            <numerusform>… y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture file(s) of this project were not found and show empty:
%1</source>
        <translation>
            <numerusform>No se encontró %n archivo de imagen de este proyecto y se muestra vacío:
%1</numerusform>
            <numerusform>No se encontraron %n archivos de imagen de este proyecto y se muestran vacíos:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The frames were imported, but the sound could not be extracted:
%1</source>
        <translation>Se importaron los fotogramas, pero no se pudo extraer el sonido:
%1</translation>
    </message>
    <message>
        <source>This take is recorded without voice: %1</source>
        <translation>Esta toma se graba sin voz: %1</translation>
    </message>
    <message>
        <source>no microphone was found.</source>
        <translation>no se encontró ningún micrófono.</translation>
    </message>
    <message>
        <source>the microphone %1 does not record 16-bit sound.</source>
        <translation>el micrófono %1 no graba sonido de 16 bits.</translation>
    </message>
    <message>
        <source>no folder could be made for it in %1 (%2).</source>
        <translation>no se pudo crear una carpeta para ella en %1 (%2).</translation>
    </message>
    <message>
        <source>its file could not be made in %1 (%2).</source>
        <translation>no se pudo crear su archivo en %1 (%2).</translation>
    </message>
    <message>
        <source>its file could not be written (%1).</source>
        <translation>no se pudo escribir su archivo (%1).</translation>
    </message>
    <message>
        <source>the microphone %1 could not be started.</source>
        <translation>no se pudo iniciar el micrófono %1.</translation>
    </message>
    <message>
        <source>Your work could not be backed up to:
%1</source>
        <translation>No se pudo hacer una copia de seguridad de su trabajo en:
%1</translation>
    </message>
    <message>
        <source>Save your work yourself until this is mended; this is not shown again until the program restarts.</source>
        <translation>Guarde usted mismo su trabajo hasta que se solucione; este aviso no volverá a mostrarse hasta que se reinicie el programa.</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Error en la copia de seguridad</translation>
    </message>
    <message>
        <source>The backups folder could not be made.</source>
        <translation>No se pudo crear la carpeta de copias de seguridad.</translation>
    </message>
    <message>
        <source>The scene could not be imported:
%1

%2</source>
        <translation>No se pudo importar la escena:
%1

%2</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 no se puede reproducir: %2</translation>
    </message>
    <message>
        <source>the media player cannot read it.</source>
        <translation>el reproductor multimedia no puede leer el archivo.</translation>
    </message>
    <message>
        <source>The sound stopped: the sound output device failed or stopped responding. Playback goes on without sound.</source>
        <translation>El sonido se detuvo: el dispositivo de salida de audio falló o dejó de responder. La reproducción continúa sin sonido.</translation>
    </message>
    <message>
        <source>The sound cannot be played: its file for the player could not be written.
%1</source>
        <translation>No se puede reproducir el sonido: no se pudo escribir su archivo para el reproductor.
%1</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>%1: damaged, its format or its sound data is missing</source>
        <translation>%1: dañado, falta su formato o sus datos de sonido</translation>
    </message>
    <message>
        <source>%1: not a WAV file</source>
        <translation>%1: no es un archivo WAV</translation>
    </message>
    <message>
        <source>%1: its sound is missing from the project file</source>
        <translation>%1: falta su sonido en el archivo del proyecto</translation>
    </message>
    <message>
        <source>%1: cannot be opened (%2)</source>
        <translation>%1: no se puede abrir (%2)</translation>
    </message>
    <message>
        <source>%1 file(s) could not be written: %2</source>
        <translation>No se pudieron escribir %1 archivo(s): %2</translation>
    </message>
    <message>
        <source>The pictures and clips of the copy belong to another project and were left out.</source>
        <translation>Las imágenes y los clips de la copia pertenecen a otro proyecto y se omitieron.</translation>
    </message>
    <message>
        <source>Your custom stamps</source>
        <translation>Sus sellos personalizados</translation>
    </message>
    <message>
        <source>Your custom textures</source>
        <translation>Sus texturas personalizadas</translation>
    </message>
    <message>
        <source>Your brush library</source>
        <translation>Su biblioteca de pinceles</translation>
    </message>
    <message>
        <source>Your fill texture library</source>
        <translation>Su biblioteca de texturas de relleno</translation>
    </message>
    <message>
        <source>the animation is too large: %1 frames of %2 x %3.</source>
        <translation>la animación es demasiado grande: %1 fotogramas de %2 x %3.</translation>
    </message>
    <message>
        <source>The import stopped before its end and changed nothing.</source>
        <translation>La importación se detuvo antes de terminar y no cambió nada.</translation>
    </message>
    <message>
        <source>Work Stopped</source>
        <translation>Trabajo detenido</translation>
    </message>
    <message>
        <source>The work stopped before its end and changed nothing.</source>
        <translation>El trabajo se detuvo antes de terminar y no cambió nada.</translation>
    </message>
    <message>
        <source>%1 is too large to play with the project&apos;s other sounds: it stays silent.</source>
        <translation>%1 es demasiado grande para reproducirse con los demás sonidos del proyecto: queda en silencio.</translation>
    </message>
    <message>
        <source>%1: too large to play with the project&apos;s other sounds</source>
        <translation>%1: demasiado grande para reproducirse con los demás sonidos del proyecto</translation>
    </message>
    <message>
        <source>The imported scene has more layers than this one: the figures of its layers after Layer %1 were left out. Import to one layer to keep them.</source>
        <translation>La escena importada tiene más capas que esta: las figuras de sus capas posteriores a la capa %1 se han omitido. Importe en una sola capa para conservarlas.</translation>
    </message>
    <message>
        <source>The file manager could not show %1.</source>
        <translation>El gestor de archivos no pudo mostrar %1.</translation>
    </message>
    <message>
        <source>These segments are already linked.</source>
        <translation>Estos segmentos ya están vinculados.</translation>
    </message>
    <message>
        <source>No frame is selected to take the background. Select a frame on the timeline.</source>
        <translation>No hay ningún fotograma seleccionado para recibir el fondo. Seleccione un fotograma en la línea de tiempo.</translation>
    </message>
    <message>
        <source>with the animations before it, too many frames to add at once: %1 frames in all.</source>
        <translation>con las animaciones anteriores, demasiados fotogramas para añadir a la vez: %1 fotogramas en total.</translation>
    </message>
    <message>
        <source>Lower Torso</source>
        <translation>Torso inferior</translation>
    </message>
    <message>
        <source>Lower Back</source>
        <translation>Zona lumbar</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message>
        <source>Chest</source>
        <translation>Pecho</translation>
    </message>
    <message>
        <source>Left Forearm</source>
        <translation>Antebrazo izquierdo</translation>
    </message>
    <message>
        <source>Right Forearm</source>
        <translation>Antebrazo derecho</translation>
    </message>
    <message>
        <source>Left Thigh</source>
        <translation>Muslo izquierdo</translation>
    </message>
    <message>
        <source>Left Shin</source>
        <translation>Espinilla izquierda</translation>
    </message>
    <message>
        <source>Right Thigh</source>
        <translation>Muslo derecho</translation>
    </message>
    <message>
        <source>Right Shin</source>
        <translation>Espinilla derecha</translation>
    </message>
    <message>
        <source>Upper Torso</source>
        <translation>Torso superior</translation>
    </message>
    <message>
        <source>Upper Back</source>
        <translation>Espalda alta</translation>
    </message>
    <message>
        <source>Mid Spine</source>
        <translation>Columna media</translation>
    </message>
    <message>
        <source>Upper Spine</source>
        <translation>Columna superior</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Columna</translation>
    </message>
</context>
<context>
    <name>DropShadowFxWidget</name>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>Desplazamiento X</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Desplazamiento Y</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Extensión</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Exterior</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Interior</translation>
    </message>
</context>
<context>
    <name>EmitterMotionRow</name>
    <message>
        <source>Animate location</source>
        <translation>Animar ubicación</translation>
    </message>
    <message>
        <source>Animate where this effect comes from. Dragging its handles on the canvas, or editing the location here, then sets a key at the current frame.</source>
        <translation>Animar el punto de origen de este efecto. Al arrastrar sus tiradores en el lienzo, o al editar aquí la ubicación, se crea una clave en el fotograma actual.</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Clave anterior</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Añadir o quitar una clave en este fotograma</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Clave siguiente</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Clave %1</translation>
    </message>
    <message>
        <source>1 key</source>
        <translation>1 clave</translation>
    </message>
    <message>
        <source>%1 keys</source>
        <translation>%1 claves</translation>
    </message>
</context>
<context>
    <name>EmitterPanel</name>
    <message>
        <source>Pick on canvas</source>
        <translation>Elegir en el lienzo</translation>
    </message>
    <message>
        <source>Below All Layers</source>
        <translation>Debajo de todas las capas</translation>
    </message>
    <message>
        <source>Between Layers</source>
        <translation>Entre capas</translation>
    </message>
    <message>
        <source>Above All Layers</source>
        <translation>Encima de todas las capas</translation>
    </message>
    <message>
        <source>Render:</source>
        <translation>Renderizado:</translation>
    </message>
    <message>
        <source>Where in the layer stack this is drawn</source>
        <translation>En qué lugar de la pila de capas se dibuja</translation>
    </message>
    <message>
        <source>Layer #:</source>
        <translation>N.º de capa:</translation>
    </message>
    <message>
        <source>Renders just below this layer number</source>
        <translation>Se renderiza justo debajo de este número de capa</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Animation</source>
        <translation>Exportar animación</translation>
    </message>
    <message>
        <source>Video (MP4)</source>
        <translation>Vídeo (MP4)</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PNG Image Sequence</source>
        <translation>Secuencia de imágenes PNG</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Draft (50%)</source>
        <translation>Borrador (50%)</translation>
    </message>
    <message>
        <source>Scene (100%)</source>
        <translation>Escena (100%)</translation>
    </message>
    <message>
        <source>Fit within 1080p (1920×1080)</source>
        <translation>Ajustar a 1080p (1920×1080)</translation>
    </message>
    <message>
        <source>Fit within 4K (3840×2160)</source>
        <translation>Ajustar a 4K (3840×2160)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Size preset:</source>
        <translation>Tamaño predefinido:</translation>
    </message>
    <message>
        <source>% of scene size</source>
        <translation>% del tamaño de la escena</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Escala:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Examinar…</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Fondo transparente</translation>
    </message>
    <message>
        <source>All frames</source>
        <translation>Todos los fotogramas</translation>
    </message>
    <message>
        <source>From frame:</source>
        <translation>Desde el fotograma:</translation>
    </message>
    <message>
        <source>To frame:</source>
        <translation>Hasta el fotograma:</translation>
    </message>
    <message>
        <source>File numbering starts at:</source>
        <translation>La numeración de archivos empieza en:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% del tamaño de la escena (uniforme)</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px
Frames: %5</source>
        <translation>Escena: %1 × %2 px
Salida: %3 × %4 px
Fotogramas: %5</translation>
    </message>
    <message>
        <source>
(fits within %1 × %2)</source>
        <translation>
(cabe en %1 × %2)</translation>
    </message>
    <message>
        <source>
Warning: destination drive may not have enough free space.</source>
        <translation>
Advertencia: puede que la unidad de destino no tenga suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Guardar vídeo</translation>
    </message>
    <message>
        <source>Video Files (*.mp4)</source>
        <translation>Archivos de vídeo (*.mp4)</translation>
    </message>
    <message>
        <source>Save GIF</source>
        <translation>Guardar GIF</translation>
    </message>
    <message>
        <source>Gif Files (*.gif)</source>
        <translation>Archivos GIF (*.gif)</translation>
    </message>
    <message>
        <source>Choose Sequence Folder</source>
        <translation>Elegir carpeta de la secuencia</translation>
    </message>
    <message>
        <source>Please choose a destination.</source>
        <translation>Elija un destino.</translation>
    </message>
    <message>
        <source>Please choose a valid frame range (1–%1).</source>
        <translation>Elija un rango de fotogramas válido (1–%1).</translation>
    </message>
    <message>
        <source>The start frame must be before the end frame.</source>
        <translation>El fotograma inicial debe ser anterior al final.</translation>
    </message>
    <message>
        <source>The destination drive appears to have only %1 free, but this export may need about %2.

Continue anyway?</source>
        <translation>Parece que la unidad de destino solo tiene %1 libres, pero esta exportación puede necesitar unos %2.

¿Continuar de todos modos?</translation>
    </message>
</context>
<context>
    <name>ExportScalePopup</name>
    <message>
        <source>Export Scale</source>
        <translation>Escala de exportación</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Escala:</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% del tamaño de la escena (uniforme)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px</source>
        <translation>Escena: %1 × %2 px
Salida: %3 × %4 px</translation>
    </message>
    <message>
        <source>Please choose a scale between 10% and 400%.</source>
        <translation>Elija una escala entre el 10% y el 400%.</translation>
    </message>
</context>
<context>
    <name>FaceDialogs</name>
    <message>
        <source>The figure this window was opened for is no longer on the stage. Nothing was made.</source>
        <translation>La figura para la que se abrió esta ventana ya no está en el escenario. No se creó nada.</translation>
    </message>
</context>
<context>
    <name>FfmpegCli</name>
    <message>
        <source>Failed to start FFmpeg.</source>
        <translation>No se pudo iniciar FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg timed out.</source>
        <translation>FFmpeg superó el tiempo de espera.</translation>
    </message>
    <message>
        <source>FFmpeg failed (exit code %1).</source>
        <translation>Error de FFmpeg (código de salida %1).</translation>
    </message>
    <message>
        <source>FFmpeg was not found. Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>No se encontró FFmpeg. Instale el paquete ffmpeg de su sistema o coloque el programa ffmpeg en el PATH.</translation>
    </message>
    <message>
        <source>Invalid extract path.</source>
        <translation>Ruta de extracción no válida.</translation>
    </message>
    <message>
        <source>Invalid audio extract path.</source>
        <translation>Ruta de extracción de audio no válida.</translation>
    </message>
    <message>
        <source>FFmpeg was stopped.</source>
        <translation>Se detuvo FFmpeg.</translation>
    </message>
</context>
<context>
    <name>FrameCommandMenus</name>
    <message>
        <source>Set Marker Color</source>
        <translation>Definir color del marcador</translation>
    </message>
</context>
<context>
    <name>FrameDialogs</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>FrameRangePopup</name>
    <message>
        <source>From Frame:</source>
        <translation>Desde el fotograma:</translation>
    </message>
    <message>
        <source>To Frame:</source>
        <translation>Hasta el fotograma:</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Añadir texto</translation>
    </message>
</context>
<context>
    <name>FrameViewer</name>
    <message>
        <source>Frame timeline</source>
        <translation>Línea de tiempo de fotogramas</translation>
    </message>
    <message>
        <source>Timeline showing frame thumbnails, selection, and playback position.</source>
        <translation>Línea de tiempo que muestra las miniaturas de los fotogramas, la selección y la posición de reproducción.</translation>
    </message>
    <message>
        <source>Set Marker Color</source>
        <translation>Definir color del marcador</translation>
    </message>
    <message>
        <source>Camera Tween</source>
        <translation>Interpolación de cámara</translation>
    </message>
</context>
<context>
    <name>FxGripHandle</name>
    <message>
        <source>Drag to reorder</source>
        <translation>Arrastrar para reordenar</translation>
    </message>
</context>
<context>
    <name>FxPickerButton</name>
    <message>
        <source>Choose Effect  ▾</source>
        <translation>Elegir efecto  ▾</translation>
    </message>
</context>
<context>
    <name>FxPropertyCatalog</name>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Evolución</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Velocidad de evolución</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alfa nítido</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Líneas de barrido</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Separación de líneas</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Curvatura</translation>
    </message>
    <message>
        <source>RGB Fringe</source>
        <translation>Franja RGB</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Color de línea</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Banda</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Escalonado</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Croma</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Pérdidas</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Desvaído</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Sombras</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Luces</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Viveza</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Dividir tonos</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Centro X</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Centro Y</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Umbral</translation>
    </message>
    <message>
        <source>Limit Overflow</source>
        <translation>Limitar desbordamiento</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Color de la carga</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Color del rayo</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Partícula</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Var. color</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energía</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Dispersión</translation>
    </message>
    <message>
        <source>Branches</source>
        <translation>Ramas</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Desplazamiento X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Desplazamiento Y</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerancia</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Cobertura</translation>
    </message>
    <message>
        <source>Color Influence</source>
        <translation>Influencia del color</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Velocidad X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Velocidad Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Complejidad</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Fijar bordes</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Semilla</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
</context>
<context>
    <name>FxPropertyKeyBar</name>
    <message>
        <source>Animate this property</source>
        <translation>Animar esta propiedad</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Clave anterior</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Añadir o quitar una clave en este fotograma</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Clave siguiente</translation>
    </message>
    <message>
        <source>Stop animating this property</source>
        <translation>Dejar de animar esta propiedad</translation>
    </message>
</context>
<context>
    <name>FxTypeRegistry</name>
    <message>
        <source>Blur</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Resplandor</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>Directional Blur</source>
        <translation>Desenfoque direccional</translation>
    </message>
    <message>
        <source>Light Highlight</source>
        <translation>Reflejo de luz</translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustación (chroma key)</translation>
    </message>
    <message>
        <source>Turbulent Displace</source>
        <translation>Desplazamiento turbulento</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Pixelar</translation>
    </message>
    <message>
        <source>Bloom</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energía</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Onda</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grano</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Old TV</source>
        <translation>TV antigua</translation>
    </message>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Aberración cromática</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Partículas</translation>
    </message>
    <message>
        <source>Light Effects</source>
        <translation>Efectos de luz</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Ajuste de color</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Distort</source>
        <translation>Distorsión</translation>
    </message>
</context>
<context>
    <name>FxWidget</name>
    <message>
        <source>Collapse/expand</source>
        <translation>Contraer/expandir</translation>
    </message>
    <message>
        <source>Show or hide this effect</source>
        <translation>Mostrar u ocultar este efecto</translation>
    </message>
    <message>
        <source>Effect visibility</source>
        <translation>Visibilidad del efecto</translation>
    </message>
    <message>
        <source>Remove effect</source>
        <translation>Quitar efecto</translation>
    </message>
    <message>
        <source>Editing on canvas</source>
        <translation>Edición en el lienzo</translation>
    </message>
    <message>
        <source>Tween</source>
        <translation>Interpolación</translation>
    </message>
</context>
<context>
    <name>Gamepad</name>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>LB</source>
        <translation>LB</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>L stick X</source>
        <translation>Stick I X</translation>
    </message>
    <message>
        <source>L stick Y</source>
        <translation>Stick I Y</translation>
    </message>
    <message>
        <source>R stick X</source>
        <translation>Stick D X</translation>
    </message>
    <message>
        <source>R stick Y</source>
        <translation>Stick D Y</translation>
    </message>
    <message>
        <source>L stick</source>
        <translation>Stick I</translation>
    </message>
    <message>
        <source>R stick</source>
        <translation>Stick D</translation>
    </message>
    <message>
        <source>WASD</source>
        <translation>WASD</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Flechas</translation>
    </message>
    <message>
        <source>W/S</source>
        <translation>W/S</translation>
    </message>
    <message>
        <source>Up/Down</source>
        <translation>Arriba/Abajo</translation>
    </message>
    <message>
        <source>A/D</source>
        <translation>A/D</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Izquierda/Derecha</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>Gatillo I</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>Gatillo D</translation>
    </message>
    <message>
        <source>Key…</source>
        <translation>Tecla…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>GlowFxWidget</name>
    <message>
        <source>Glow</source>
        <translation>Resplandor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
</context>
<context>
    <name>GradientStopRampWidget</name>
    <message>
        <source>Remove color stop</source>
        <translation>Quitar parada de color</translation>
    </message>
</context>
<context>
    <name>GrainSceneFxWidget</name>
    <message>
        <source>Grain</source>
        <translation>Grano</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
</context>
<context>
    <name>ImageHandlesDialog</name>
    <message>
        <source>Adjust Handles</source>
        <translation>Ajustar tiradores</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ImportScenePopup</name>
    <message>
        <source>Import Scene</source>
        <translation>Importar escena</translation>
    </message>
    <message>
        <source>Import at Frame:</source>
        <translation>Importar en el fotograma:</translation>
    </message>
    <message>
        <source>Import to:</source>
        <translation>Importar en:</translation>
    </message>
    <message>
        <source>Original Layers</source>
        <translation>Capas originales</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Capa %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>InsertTweenedFramesPopup</name>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Insertar fotogramas interpolados</translation>
    </message>
    <message>
        <source>Frames to Insert:</source>
        <translation>Fotogramas que insertar:</translation>
    </message>
    <message>
        <source>Tween Type:</source>
        <translation>Tipo de interpolación:</translation>
    </message>
</context>
<context>
    <name>InvertSceneFxWidget</name>
    <message>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
</context>
<context>
    <name>KeyframeCaddyPanel</name>
    <message>
        <source>Regenerate thumbnails (use if the clip&apos;s frames changed)</source>
        <translation>Regenerar miniaturas (úselo si han cambiado los fotogramas del clip)</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Opciones del panel</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Panel flotante</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Select a clip or image segment to see its frames here.</source>
        <translation>Seleccione un clip o un segmento de imagen para ver aquí sus fotogramas.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>Tamaño de miniatura</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Hacer flotante este panel</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Acoplar este panel</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>LayersXml</name>
    <message>
        <source>The clips name more layers than the file holds.</source>
        <translation>Los clips nombran más capas de las que contiene el archivo.</translation>
    </message>
</context>
<context>
    <name>LegacyFrames</name>
    <message>
        <source>Too many frames for %1 layers in a file this small.</source>
        <translation>Demasiados fotogramas para %1 capas en un archivo tan pequeño.</translation>
    </message>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>La miniatura del fotograma %1 es demasiado grande para un archivo tan pequeño.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Library panel</source>
        <translation>Panel Biblioteca</translation>
    </message>
    <message>
        <source>Search, browse, and manage library items.</source>
        <translation>Buscar, explorar y gestionar los elementos de la biblioteca.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Añadir figura a la biblioteca</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Library search</source>
        <translation>Búsqueda en la biblioteca</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Mostrar carpeta de la biblioteca</translation>
    </message>
    <message>
        <source>Library category</source>
        <translation>Categoría de la biblioteca</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestionar</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>No se puede cambiar el nombre de las figuras incluidas.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Elegir un nombre</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>There is nothing to save: the item has no frames.</source>
        <translation>No hay nada que guardar: el elemento no tiene fotogramas.</translation>
    </message>
    <message>
        <source>The library folder %1 could not be made.</source>
        <translation>No se pudo crear la carpeta de biblioteca %1.</translation>
    </message>
    <message>
        <source>The library item could not be written to %1.

%2</source>
        <translation>No se pudo escribir el elemento de biblioteca en %1.

%2</translation>
    </message>
    <message>
        <source>It is not a library item that can be read.</source>
        <translation>No es un elemento de biblioteca legible.</translation>
    </message>
    <message>
        <source>Add Library Files</source>
        <translation>Añadir archivos de biblioteca</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>No se eligió ningún archivo.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importar archivo de biblioteca</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>No se añadió a la biblioteca:
%1</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Archivos añadidos a la biblioteca.</translation>
    </message>
    <message>
        <source>Unable to delete included figures.</source>
        <translation>No se pueden eliminar las figuras incluidas.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>¿Seguro que desea eliminar este elemento?
</translation>
    </message>
    <message>
        <source>Library Files(*.vklib)</source>
        <translation>Archivos de biblioteca(*.vklib)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Sin categoría</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>No se pudo cambiar el nombre del archivo.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>No se pudo eliminar el archivo.</translation>
    </message>
</context>
<context>
    <name>LibraryItem</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
</context>
<context>
    <name>LightHighlightFxWidget</name>
    <message>
        <source>Light Highlight</source>
        <translation>Reflejo de luz</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Rim Width</source>
        <translation>Ancho del borde</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Cobertura</translation>
    </message>
    <message>
        <source>Influence</source>
        <translation>Influencia</translation>
    </message>
</context>
<context>
    <name>LightSceneFxWidget</name>
    <message>
        <source>Light Effects</source>
        <translation>Efectos de luz</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preajuste:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Rayo</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Arco eléctrico</translation>
    </message>
    <message>
        <source>Pulse / Shockwave</source>
        <translation>Pulso / onda expansiva</translation>
    </message>
    <message>
        <source>Glow Orb</source>
        <translation>Orbe luminoso</translation>
    </message>
    <message>
        <source>Shape &amp;&amp; Placement</source>
        <translation>Forma &amp;&amp; colocación</translation>
    </message>
    <message>
        <source>Click a point on the canvas</source>
        <translation>Haga clic en un punto del lienzo</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Ring around the start point</source>
        <translation>Anillo alrededor del punto inicial</translation>
    </message>
    <message>
        <source>Ring Radius:</source>
        <translation>Radio del anillo:</translation>
    </message>
    <message>
        <source>Fraction of the scene&apos;s shorter side</source>
        <translation>Fracción del lado más corto de la escena</translation>
    </message>
    <message>
        <source>Detail:</source>
        <translation>Detalle:</translation>
    </message>
    <message>
        <source>How many times the bolt is subdivided</source>
        <translation>Cuántas veces se subdivide el rayo</translation>
    </message>
    <message>
        <source>Jaggedness:</source>
        <translation>Irregularidad:</translation>
    </message>
    <message>
        <source>Branches:</source>
        <translation>Ramas:</translation>
    </message>
    <message>
        <source>Branch Length:</source>
        <translation>Longitud de ramas:</translation>
    </message>
    <message>
        <source>Max Radius:</source>
        <translation>Radio máx.:</translation>
    </message>
    <message>
        <source>Ring Width:</source>
        <translation>Ancho del anillo:</translation>
    </message>
    <message>
        <source>Orb Radius:</source>
        <translation>Radio del orbe:</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Píxeles</translation>
    </message>
    <message>
        <source>Orb Pulse:</source>
        <translation>Pulso del orbe:</translation>
    </message>
    <message>
        <source>How much the orb swells each period</source>
        <translation>Cuánto se hincha el orbe en cada periodo</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Periodo:</translation>
    </message>
    <message>
        <source>Frames per pulse</source>
        <translation>Fotogramas por pulso</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aspecto</translation>
    </message>
    <message>
        <source>Core:</source>
        <translation>Núcleo:</translation>
    </message>
    <message>
        <source>Glow:</source>
        <translation>Resplandor:</translation>
    </message>
    <message>
        <source>Core Width:</source>
        <translation>Ancho del núcleo:</translation>
    </message>
    <message>
        <source>Glow Width:</source>
        <translation>Ancho del resplandor:</translation>
    </message>
    <message>
        <source>Intensity:</source>
        <translation>Intensidad:</translation>
    </message>
    <message>
        <source>Flicker:</source>
        <translation>Parpadeo:</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; renderizado</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Fotograma inicial</translation>
    </message>
    <message>
        <source>End frame (-1 means it runs forever)</source>
        <translation>Fotograma final (-1 significa que no termina nunca)</translation>
    </message>
    <message>
        <source>Strike Frames:</source>
        <translation>Fotogramas del rayo:</translation>
    </message>
    <message>
        <source>How long each strike stays visible</source>
        <translation>Cuánto tiempo permanece visible cada rayo</translation>
    </message>
    <message>
        <source>Gap Frames:</source>
        <translation>Fotogramas de pausa:</translation>
    </message>
    <message>
        <source>Dark frames between strikes (0 strikes continuously)</source>
        <translation>Fotogramas oscuros entre rayos (0 = rayos continuos)</translation>
    </message>
    <message>
        <source>Reshape Every:</source>
        <translation>Remodelar cada:</translation>
    </message>
    <message>
        <source>Frames between new random bolt shapes</source>
        <translation>Fotogramas entre nuevas formas aleatorias del rayo</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Chispas</translation>
    </message>
    <message>
        <source>Throw off sparks</source>
        <translation>Despedir chispas</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Vida:</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Scene Flash</source>
        <translation>Destello de escena</translation>
    </message>
    <message>
        <source>Light up the whole scene on each strike</source>
        <translation>Iluminar toda la escena con cada rayo</translation>
    </message>
    <message>
        <source>Strength:</source>
        <translation>Intensidad:</translation>
    </message>
    <message>
        <source>Center:</source>
        <translation>Centro:</translation>
    </message>
    <message>
        <source>Scene flash is available for Lightning</source>
        <translation>El destello de escena está disponible para Rayo</translation>
    </message>
</context>
<context>
    <name>LipSyncPopup</name>
    <message>
        <source>Preston Blair</source>
        <translation>Preston Blair</translation>
    </message>
    <message>
        <source>Open / Closed</source>
        <translation>Abierta / cerrada</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Boca</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dibujos</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>Generated</source>
        <translation>Generada</translation>
    </message>
    <message>
        <source>Phonemes</source>
        <translation>Fonemas</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Assign each stop. A frame or image switches when that stop is reached. A drawing blends on the way there.</source>
        <translation>Asigne cada parada. Un fotograma o imagen cambia al alcanzar esa parada. Un dibujo se funde progresivamente hacia ella.</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Sonido:</translation>
    </message>
    <message>
        <source>Play selected sound</source>
        <translation>Reproducir el sonido seleccionado</translation>
    </message>
    <message>
        <source>Recognizer:</source>
        <translation>Reconocedor:</translation>
    </message>
    <message>
        <source>PocketSphinx (English)</source>
        <translation>PocketSphinx (inglés)</translation>
    </message>
    <message>
        <source>Phonetic (any language)</source>
        <translation>Fonético (cualquier idioma)</translation>
    </message>
    <message>
        <source>Dialog script (optional — improves accuracy):</source>
        <translation>Guion del diálogo (opcional; mejora la precisión):</translation>
    </message>
    <message>
        <source>Enter the spoken dialog if available…</source>
        <translation>Escriba el diálogo hablado si lo tiene…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Lips</source>
        <translation>Labios</translation>
    </message>
    <message>
        <source>Two lips, traced from the camera or built from each sound. Line is the outline, Fill is the lip, and Inside is the opening.</source>
        <translation>Dos labios, trazados desde la cámara o construidos a partir de cada sonido. Línea es el contorno, Relleno es el labio e Interior es la abertura.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Line color and brush. Stamped brushes and the other line styles are in this picker.</source>
        <translation>Color y pincel del trazo. Los pinceles de sello y los demás estilos de trazo están en este selector.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Color de relleno. Un relleno transparente deja Línea sin rellenar.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Color inside the mouth. Black by default. A clear color leaves the opening empty.</source>
        <translation>Color del interior de la boca. Negro por defecto. Un color transparente deja la abertura vacía.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Dientes</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Color de los dientes superiores.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Lengua</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Color de la lengua. Un color transparente la oculta.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Grosor del trazo de esta boca generada.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Exagerar</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Amplía la expresión. 1 sigue la cara tal como se lee. Valores mayores acentúan más las sonrisas, los ceños y las aberturas.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Apertura máx.</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Cuánto puede abrirse la boca. Un valor menor evita que la boca de un personaje pequeño se trague la cara.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Labio superior</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 abre bajando la mandíbula. 1 sube el labio superior tanto como baja el inferior.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Afinado</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 es una línea uniforme. Valores mayores afinan las comisuras como una pincelada.</translation>
    </message>
    <message>
        <source>Smirk</source>
        <translation>Mueca</translation>
    </message>
    <message>
        <source>How far one corner tips up while the other drops. 0 keeps the corners level, 2 doubles a smirk.</source>
        <translation>Cuánto sube una comisura mientras la otra baja. 0 mantiene las comisuras niveladas, 2 duplica la mueca.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Ánimo</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>A la izquierda tiende a triste, a la derecha a alegre. El centro sigue la cara tal como se lee. En los extremos, la expresión contraria apenas se nota.</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Every frame</source>
        <translation>Cada fotograma</translation>
    </message>
    <message>
        <source>On twos</source>
        <translation>A doses</translation>
    </message>
    <message>
        <source>On threes</source>
        <translation>A treses</translation>
    </message>
    <message>
        <source>How often the mouth may change when recording or applying lip sync. Twos and threes hold each mouth for 2 or 3 frames, like hand-drawn animation.</source>
        <translation>Con qué frecuencia puede cambiar la boca al grabar o aplicar la sincronización labial. A doses y a treses mantienen cada boca 2 o 3 fotogramas, como en la animación tradicional.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Hoyuelos en las comisuras sonrientes y una línea corta bajo un labio inferior abierto.</translation>
    </message>
    <message>
        <source>Open and closed</source>
        <translation>Abierta y cerrada</translation>
    </message>
    <message>
        <source>Lip sync and Follow use a shut mouth and one open mouth.</source>
        <translation>La sincronización labial y Seguir usan una boca cerrada y una boca abierta.</translation>
    </message>
    <message>
        <source>Holds the open mouth while pressed. Release shows the shut mouth.</source>
        <translation>Mantiene la boca abierta mientras está pulsado. Al soltarlo se muestra la boca cerrada.</translation>
    </message>
    <message>
        <source>Use a vertical line where the mouth sits, drawn downward. The mouth crosses that line and opens along it.</source>
        <translation>Use una línea vertical donde va la boca, trazada hacia abajo. La boca cruza esa línea y se abre a lo largo de ella.</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Cerrada</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierta</translation>
    </message>
    <message>
        <source>A I</source>
        <translation>A I</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>F V</source>
        <translation>F V</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>M B P</source>
        <translation>M B P</translation>
    </message>
    <message>
        <source>W Q</source>
        <translation>W Q</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>Reposo</translation>
    </message>
    <message>
        <source>Choose a segment that has images or a clip.</source>
        <translation>Elija un segmento que tenga imágenes o un clip.</translation>
    </message>
    <message>
        <source>Lip Sync</source>
        <translation>Sincronización labial</translation>
    </message>
    <message>
        <source>Select a segment that has images or a movie clip.</source>
        <translation>Seleccione un segmento que tenga imágenes o un clip.</translation>
    </message>
    <message>
        <source>Choose a sound clip to analyze.</source>
        <translation>Elija un clip de sonido para analizar.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app.</source>
        <translation>No se encontró Rhubarb junto a la aplicación.</translation>
    </message>
    <message>
        <source>Could not make a folder for the lip-sync files in %1.</source>
        <translation>No se pudo crear una carpeta para los archivos de sincronización labial en %1.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Seleccione el segmento en el que se debe dibujar la boca.</translation>
    </message>
    <message>
        <source>Turn on the camera to see what it reads.</source>
        <translation>Encienda la cámara para ver lo que lee.</translation>
    </message>
    <message>
        <source>Face the camera to see what it reads.</source>
        <translation>Póngase frente a la cámara para ver lo que lee.</translation>
    </message>
    <message>
        <source>Rest your face for a moment so frowns read from your own resting mouth.</source>
        <translation>Relaje la cara un momento para que los ceños se lean a partir de su propia boca en reposo.</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>Parada %1</translation>
    </message>
    <message>
        <source>This channel has no stops yet.</source>
        <translation>Este canal aún no tiene paradas.</translation>
    </message>
    <message>
        <source>Shows this stop while held. Release returns to Closed.</source>
        <translation>Muestra esta parada mientras se mantiene pulsado. Al soltarlo vuelve a Cerrada.</translation>
    </message>
    <message>
        <source>Shows this stop while held. A button takes the mouth off the camera. Nothing held stays on the rest stop.</source>
        <translation>Muestra esta parada mientras se mantiene pulsado. Un botón libera la boca de la cámara. Sin nada pulsado, se mantiene la parada de reposo.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Press, then a key. Hold that key to show this stop. Escape clears it.</source>
        <translation>Pulse aquí y luego una tecla. Mantenga esa tecla para mostrar esta parada. Escape la borra.</translation>
    </message>
    <message>
        <source>No sounds cover the current frame or start later in the scene.</source>
        <translation>Ningún sonido cubre el fotograma actual ni empieza más adelante en la escena.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app. Place rhubarb (and its res folder) in a “rhubarb” folder beside Vellumkin.</source>
        <translation>No se encontró Rhubarb junto a la aplicación. Coloque rhubarb (y su carpeta res) en una carpeta «rhubarb» junto a Vellumkin.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>%1  (frame %2)</source>
        <translation>%1  (fotograma %2)</translation>
    </message>
    <message>
        <source>Holds the open drawing while pressed. Release shows Closed.</source>
        <translation>Mantiene el dibujo abierto mientras está pulsado. Al soltarlo se muestra Cerrada.</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Fotograma %1</translation>
    </message>
    <message>
        <source>Press, then a key. Hold this key to show this frame. Escape clears it.</source>
        <translation>Pulse aquí y luego una tecla. Mantenga esta tecla para mostrar este fotograma. Escape la borra.</translation>
    </message>
    <message>
        <source>Put the mouth back to how it was when this window opened.</source>
        <translation>Devolver la boca al estado que tenía al abrir esta ventana.</translation>
    </message>
    <message>
        <source>Keep this mouth for Follow and Record.</source>
        <translation>Conservar esta boca para Seguir y Grabar.</translation>
    </message>
    <message>
        <source>Apply draws this mouth on the selected segment for every frame of the sound. No camera needed.</source>
        <translation>Aplicar dibuja esta boca en el segmento seleccionado para cada fotograma del sonido. No hace falta cámara.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is the talking mouth. A button holds Open while it is pressed.</source>
        <translation>Cerrada es la boca en reposo. Abierta es la boca que habla. Un botón mantiene Abierta mientras está pulsado.</translation>
    </message>
    <message>
        <source>Choose the sounds you have. Off skips one, and the camera uses the closest drawing. A wide mouth uses the open drawing.</source>
        <translation>Elija los sonidos que tiene. Desactivado omite uno, y la cámara usa el dibujo más parecido. Una boca muy abierta usa el dibujo abierto.</translation>
    </message>
    <message>
        <source>A missing shape uses the closest drawing. A wide mouth uses Open.</source>
        <translation>Una forma que falta usa el dibujo más parecido. Una boca muy abierta usa Abierta.</translation>
    </message>
    <message>
        <source>Follow and Record use this live.</source>
        <translation>Seguir y Grabar lo usan en directo.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is every other sound.</source>
        <translation>Cerrada es la boca en reposo. Abierta sirve para todos los demás sonidos.</translation>
    </message>
    <message>
        <source>Off skips a sound. Apply uses the closest drawing you did set.</source>
        <translation>Desactivado omite un sonido. Aplicar usa el dibujo definido más parecido.</translation>
    </message>
    <message>
        <source>A I uses Open. E uses Smile. O, U, and W Q use Round. M B P uses Closed. Several sounds can share one drawing.</source>
        <translation>A I usa Abierta. E usa Sonrisa. O, U y W Q usan Redonda. M B P usa Cerrada. Varios sonidos pueden compartir un mismo dibujo.</translation>
    </message>
    <message>
        <source>Assign Closed and Open. Rest and M B P use Closed. Every other sound uses Open.</source>
        <translation>Asigne Cerrada y Abierta. Reposo y M B P usan Cerrada. Todos los demás sonidos usan Abierta.</translation>
    </message>
    <message>
        <source>Assign each stop to a sound. A frame switches when the sound reaches that stop. A drawing blends into it.</source>
        <translation>Asigne cada parada a un sonido. Un fotograma cambia cuando el sonido alcanza esa parada. Un dibujo se funde progresivamente hacia ella.</translation>
    </message>
    <message>
        <source>Analyzing audio…</source>
        <translation>Analizando el audio…</translation>
    </message>
    <message>
        <source>K S T</source>
        <translation>K S T</translation>
    </message>
    <message>
        <source>Eh</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Ah</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Oh</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Oo W</source>
        <translation>U W</translation>
    </message>
    <message>
        <source>How this mouth draws each sound with the settings above.</source>
        <translation>Cómo dibuja esta boca cada sonido con los ajustes de arriba.</translation>
    </message>
    <message>
        <source>What the camera reads right now, before Exaggerate and Max open.</source>
        <translation>Lo que la cámara lee ahora mismo, antes de Exagerar y Apertura máx.</translation>
    </message>
    <message>
        <source>Smile</source>
        <translation>Sonrisa</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Redonda</translation>
    </message>
    <message>
        <source>Unable to open Rhubarb output: %1</source>
        <translation>No se puede abrir la salida de Rhubarb: %1</translation>
    </message>
    <message>
        <source>Invalid Rhubarb data file.</source>
        <translation>Archivo de datos de Rhubarb no válido.</translation>
    </message>
    <message>
        <source>Rhubarb failed.</source>
        <translation>Rhubarb falló.</translation>
    </message>
    <message>
        <source>Rhubarb executable not found.</source>
        <translation>No se encontró el ejecutable de Rhubarb.</translation>
    </message>
    <message>
        <source>Rhubarb took too long and was stopped.</source>
        <translation>Rhubarb tardaba demasiado y se detuvo.</translation>
    </message>
    <message>
        <source>Rhubarb failed (exit code %1).</source>
        <translation>Rhubarb falló (código de salida %1).</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Sin usar</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Estirada</translation>
    </message>
    <message>
        <source>Funnel</source>
        <translation>Embudo</translation>
    </message>
    <message>
        <source>Pucker</source>
        <translation>Fruncida</translation>
    </message>
    <message>
        <source>Lower lip</source>
        <translation>Labio inferior</translation>
    </message>
    <message>
        <source>Could not write the dialog script file for Rhubarb: %1</source>
        <translation>No se pudo escribir el archivo del guion del diálogo para Rhubarb: %1</translation>
    </message>
    <message>
        <source>Failed to start Rhubarb: %1</source>
        <translation>No se pudo iniciar Rhubarb: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Frame Picker</source>
        <translation>Selector de fotogramas</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animación</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personaje</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message>
        <source>Switch workspace layout</source>
        <translation>Cambiar la disposición del espacio de trabajo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Animation (Alt+V)</source>
        <translation>Exportar animación (Alt+V)</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>Exportar animación</translation>
    </message>
    <message>
        <source>Motion Paths</source>
        <translation>Trayectorias</translation>
    </message>
    <message>
        <source>OpenGL Required</source>
        <translation>Se requiere OpenGL</translation>
    </message>
    <message>
        <source>Vellumkin requires OpenGL 3.2 or newer for drawing, stamp brushes, and export. The app may not work correctly until your graphics drivers are updated.</source>
        <translation>Vellumkin requiere OpenGL 3.2 o posterior para el dibujo, los pinceles de sello y la exportación. Es posible que la aplicación no funcione correctamente hasta que actualice los controladores gráficos.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Save before installing the update?
</source>
        <translation>¿Guardar antes de instalar la actualización?
</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Save before closing?
</source>
        <translation>¿Guardar antes de cerrar?
</translation>
    </message>
    <message>
        <source>Bypass Path</source>
        <translation>Ignorar trayectorias</translation>
    </message>
    <message>
        <source>Show timing paths as guides; clicks go to drawing tools</source>
        <translation>Mostrar las trayectorias de timing como guías; los clics van a las herramientas de dibujo</translation>
    </message>
    <message>
        <source>Move Path</source>
        <translation>Mover trayectoria</translation>
    </message>
    <message>
        <source>Move or scale a timing path</source>
        <translation>Mover o escalar una trayectoria de timing</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Trayectoria</translation>
    </message>
    <message>
        <source>Draw a freehand timing path</source>
        <translation>Dibujar a mano alzada una trayectoria de timing</translation>
    </message>
    <message>
        <source>Path Line</source>
        <translation>Trayectoria recta</translation>
    </message>
    <message>
        <source>Create a straight timing path</source>
        <translation>Crear una trayectoria de timing recta</translation>
    </message>
    <message>
        <source>Path Rectangle</source>
        <translation>Trayectoria rectangular</translation>
    </message>
    <message>
        <source>Create a rectangular timing path</source>
        <translation>Crear una trayectoria de timing rectangular</translation>
    </message>
    <message>
        <source>Path Circle</source>
        <translation>Trayectoria circular</translation>
    </message>
    <message>
        <source>Create a circular timing path</source>
        <translation>Crear una trayectoria de timing circular</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>Reproducir (Space)</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>Loop Playback</source>
        <translation>Reproducción en bucle</translation>
    </message>
    <message>
        <source>Pick Across Layers</source>
        <translation>Seleccionar en todas las capas</translation>
    </message>
    <message>
        <source>Pick across layers when nothing hit</source>
        <translation>Seleccionar en otras capas si no se toca nada</translation>
    </message>
    <message>
        <source>Play Last 10 Frames</source>
        <translation>Reproducir los últimos 10 fotogramas</translation>
    </message>
    <message>
        <source>Play last 10 frames (Shift + Space)</source>
        <translation>Reproducir los últimos 10 fotogramas (Mayúsculas + Espacio)</translation>
    </message>
    <message>
        <source>Play Last 50 Frames</source>
        <translation>Reproducir los últimos 50 fotogramas</translation>
    </message>
    <message>
        <source>Play last 50 frames (Ctrl + Space)</source>
        <translation>Reproducir los últimos 50 fotogramas (Control + Espacio)</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>Alta calidad</translation>
    </message>
    <message>
        <source>Show Final Images for Preview</source>
        <translation>Mostrar imágenes finales en la vista previa</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>Focus Check</source>
        <translation>Comprobar enfoque</translation>
    </message>
    <message>
        <source>Pick Focus</source>
        <translation>Elegir zona de enfoque</translation>
    </message>
    <message>
        <source>Pick Focus Check Area</source>
        <translation>Elegir la zona de comprobación del enfoque</translation>
    </message>
    <message>
        <source>Flip Canvas Horizontally</source>
        <translation>Voltear lienzo horizontalmente</translation>
    </message>
    <message>
        <source>Flip the stop-motion canvas horizontally</source>
        <translation>Voltear horizontalmente el lienzo de stop motion</translation>
    </message>
    <message>
        <source>Difference Mode</source>
        <translation>Modo diferencia</translation>
    </message>
    <message>
        <source>Compare the line-up image with live view (same = black, differences = gray/white)</source>
        <translation>Comparar la imagen de referencia con la vista en directo (igual = negro, diferencias = gris/blanco)</translation>
    </message>
    <message>
        <source>Place Capture Camera Here</source>
        <translation>Colocar aquí la cámara de captura</translation>
    </message>
    <message>
        <source>Set the stop-motion capture camera on this frame</source>
        <translation>Colocar la cámara de captura de stop motion en este fotograma</translation>
    </message>
    <message>
        <source>Move Capture Camera to End</source>
        <translation>Mover la cámara de captura al final</translation>
    </message>
    <message>
        <source>Park the stop-motion capture camera after the last shot</source>
        <translation>Situar la cámara de captura de stop motion tras la última toma</translation>
    </message>
    <message>
        <source>Capture Frame</source>
        <translation>Capturar fotograma</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame (Enter / NumPad Enter)</source>
        <translation>Capturar el fotograma actual de la vista en directo / de la cámara (Enter / NumPad Enter)</translation>
    </message>
    <message>
        <source>Go to Live View</source>
        <translation>Ir a la vista en directo</translation>
    </message>
    <message>
        <source>Park on the capture camera / live view (NumPad 3)</source>
        <translation>Situarse en la cámara de captura / vista en directo (NumPad 3)</translation>
    </message>
    <message>
        <source>Delete Last Capture</source>
        <translation>Eliminar la última captura</translation>
    </message>
    <message>
        <source>Delete the most recent capture and park the camera after the new last frame by Expose as (7)</source>
        <translation>Eliminar la captura más reciente y situar la cámara tras el nuevo último fotograma, según el valor de Exponer (7)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Enviar atrás</translation>
    </message>
    <message>
        <source>Send Backward (Ctrl + Shift + B)</source>
        <translation>Enviar atrás (Control + Mayúsculas + B)</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Traer adelante</translation>
    </message>
    <message>
        <source>Bring Forward (Ctrl + Shift + F)</source>
        <translation>Traer adelante (Control + Mayúsculas + F)</translation>
    </message>
    <message>
        <source>Send Back</source>
        <translation>Al fondo</translation>
    </message>
    <message>
        <source>Move to Back (Shift + B)</source>
        <translation>Enviar al fondo (Mayúsculas + B)</translation>
    </message>
    <message>
        <source>Bring Front</source>
        <translation>Al frente</translation>
    </message>
    <message>
        <source>Bring to Front (Shift + F)</source>
        <translation>Traer al frente (Mayúsculas + F)</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Center Figure (Shift + C)</source>
        <translation>Centrar figura (Mayúsculas + C)</translation>
    </message>
    <message>
        <source>Show Middle Dots</source>
        <translation>Mostrar puntos centrales</translation>
    </message>
    <message>
        <source>Show Dot Handles</source>
        <translation>Mostrar puntos de control</translation>
    </message>
    <message>
        <source>Show Dot Handles (click-and-hold for size options)</source>
        <translation>Mostrar puntos de control (mantener pulsado para elegir el tamaño)</translation>
    </message>
    <message>
        <source>Normal Dots</source>
        <translation>Puntos normales</translation>
    </message>
    <message>
        <source>Half Size Dots</source>
        <translation>Puntos a mitad de tamaño</translation>
    </message>
    <message>
        <source>Tiny Dots</source>
        <translation>Puntos diminutos</translation>
    </message>
    <message>
        <source>Toggle Fill</source>
        <translation>Activar/desactivar relleno</translation>
    </message>
    <message>
        <source>Toggle Static</source>
        <translation>Activar/desactivar Estático</translation>
    </message>
    <message>
        <source>Toggle Anchor</source>
        <translation>Activar/desactivar anclaje</translation>
    </message>
    <message>
        <source>Toggle Anchor (Alt+A)</source>
        <translation>Activar/desactivar anclaje (Alt+A)</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Línea de tiempo avanzada</translation>
    </message>
    <message>
        <source>Toggle Advanced Timeline (Alt+X)</source>
        <translation>Mostrar/ocultar la línea de tiempo avanzada (Alt+X)</translation>
    </message>
    <message>
        <source>Hide Panels</source>
        <translation>Ocultar paneles</translation>
    </message>
    <message>
        <source>Hide panels and timeline</source>
        <translation>Ocultar los paneles y la línea de tiempo</translation>
    </message>
    <message>
        <source>Show Actual Size</source>
        <translation>Mostrar tamaño real</translation>
    </message>
    <message>
        <source>Reset Scale</source>
        <translation>Restablecer escala</translation>
    </message>
    <message>
        <source>Reset Scale (0)</source>
        <translation>Restablecer escala (0)</translation>
    </message>
    <message>
        <source>Scale Down</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Scale Down (-)</source>
        <translation>Reducir (-)</translation>
    </message>
    <message>
        <source>Scale Up</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Scale Up (+)</source>
        <translation>Ampliar (+)</translation>
    </message>
    <message>
        <source>Raise Fill Opacity</source>
        <translation>Aumentar opacidad del relleno</translation>
    </message>
    <message>
        <source>Lower the Fill Transparency</source>
        <translation>Reducir la transparencia del relleno</translation>
    </message>
    <message>
        <source>Lower Fill Opacity</source>
        <translation>Reducir opacidad del relleno</translation>
    </message>
    <message>
        <source>Raise the Fill Transparency</source>
        <translation>Aumentar la transparencia del relleno</translation>
    </message>
    <message>
        <source>Raise Opacity</source>
        <translation>Aumentar opacidad</translation>
    </message>
    <message>
        <source>Lower the Transparency</source>
        <translation>Reducir la transparencia</translation>
    </message>
    <message>
        <source>Lower Opacity</source>
        <translation>Reducir opacidad</translation>
    </message>
    <message>
        <source>Raise the Transparency</source>
        <translation>Aumentar la transparencia</translation>
    </message>
    <message>
        <source>Set Gradient Color</source>
        <translation>Definir color del degradado</translation>
    </message>
    <message>
        <source>Set Color (Shift + E)</source>
        <translation>Definir color (Mayúsculas + E)</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>Definir color</translation>
    </message>
    <message>
        <source>Set Color (Alt + C)</source>
        <translation>Definir color (Alt + C)</translation>
    </message>
    <message>
        <source>Eraser Tool</source>
        <translation>Herramienta Borrador</translation>
    </message>
    <message>
        <source>Select Eraser Tool</source>
        <translation>Elegir la herramienta Borrador</translation>
    </message>
    <message>
        <source>Make Mouth Shapes</source>
        <translation>Crear formas de boca</translation>
    </message>
    <message>
        <source>New Stick Figure</source>
        <translation>Nueva figura de palitos</translation>
    </message>
    <message>
        <source>New Vrel (S)</source>
        <translation>Nueva figura de palitos (S)</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch</source>
        <translation>Duplicar y reflejar rama</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch (Ctrl + Shift + D)</source>
        <translation>Duplicar y reflejar rama (Control + Mayúsculas + D)</translation>
    </message>
    <message>
        <source>Mirror Branch</source>
        <translation>Reflejar rama</translation>
    </message>
    <message>
        <source>Mirror Branch (Alt + H)</source>
        <translation>Reflejar rama (Alt + H)</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Duplicar rama</translation>
    </message>
    <message>
        <source>Duplicate Branch (Shift + D)</source>
        <translation>Duplicar rama (Mayúsculas + D)</translation>
    </message>
    <message>
        <source>Duplicate Segment</source>
        <translation>Duplicar segmento</translation>
    </message>
    <message>
        <source>Duplicate Segment (Ctrl + D)</source>
        <translation>Duplicar segmento (Control + D)</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Crear boca</translation>
    </message>
    <message>
        <source>Create a clip of Preston Blair mouth shapes on this segment</source>
        <translation>Crear en este segmento un clip con las formas de boca de Preston Blair</translation>
    </message>
    <message>
        <source>Add Smile, Open, Round and Closed frames bent from this clip&apos;s mouth</source>
        <translation>Añadir los fotogramas Sonrisa, Abierta, Redonda y Cerrada, deformados a partir de la boca de este clip</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Crear ojos</translation>
    </message>
    <message>
        <source>Create an eye clip on this segment, with a masked pupil and a Blink morph</source>
        <translation>Crear en este segmento un clip de ojo, con una pupila enmascarada y un morph Parpadeo</translation>
    </message>
    <message>
        <source>Link Segments</source>
        <translation>Vincular segmentos</translation>
    </message>
    <message>
        <source>Link selected segments so they move together (Ctrl/Cmd-drag to multi-select segments first)</source>
        <translation>Vincular los segmentos seleccionados para que se muevan juntos (antes, Control/Cmd+arrastrar para seleccionar varios segmentos)</translation>
    </message>
    <message>
        <source>Unlink Segments</source>
        <translation>Desvincular segmentos</translation>
    </message>
    <message>
        <source>Unlink segments that move together (Esc also unlinks while a linked segment is active)</source>
        <translation>Desvincular los segmentos que se mueven juntos (Escape también los desvincula mientras un segmento vinculado está activo)</translation>
    </message>
    <message>
        <source>Flip Seg V</source>
        <translation>Voltear seg. V</translation>
    </message>
    <message>
        <source>Mirror Segment Vertically (Alt + M)</source>
        <translation>Reflejar segmento verticalmente (Alt + M)</translation>
    </message>
    <message>
        <source>Mirror Segment</source>
        <translation>Reflejar segmento</translation>
    </message>
    <message>
        <source>Mirror Segment (Ctrl + H)</source>
        <translation>Reflejar segmento (Control + H)</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>Voltear H</translation>
    </message>
    <message>
        <source>Flip Horizontally (Shift + H)</source>
        <translation>Voltear horizontalmente (Mayúsculas + H)</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>Voltear V</translation>
    </message>
    <message>
        <source>Flip Vertically (Shift + V)</source>
        <translation>Voltear verticalmente (Mayúsculas + V)</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Añadir figura a la biblioteca</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Recordar la última velocidad de fotogramas usada</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Blank Frame</source>
        <translation>Fotograma vacío</translation>
    </message>
    <message>
        <source>Blank Frame (N)</source>
        <translation>Fotograma vacío (N)</translation>
    </message>
    <message>
        <source>Fx</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Toggle Library (/)</source>
        <translation>Mostrar/ocultar biblioteca (/)</translation>
    </message>
    <message>
        <source>Toggle the Frame Picker panel</source>
        <translation>Mostrar/ocultar el panel Selector de fotogramas</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Panel de morphs</translation>
    </message>
    <message>
        <source>Toggle the Morph panel</source>
        <translation>Mostrar/ocultar el panel de morphs</translation>
    </message>
    <message>
        <source>Toggle the Motion Paths planning panel</source>
        <translation>Mostrar/ocultar el panel de planificación de trayectorias</translation>
    </message>
    <message>
        <source>Open Backups Folder</source>
        <translation>Abrir la carpeta de copias de seguridad</translation>
    </message>
    <message>
        <source>Open Most Recent Backup</source>
        <translation>Abrir la copia de seguridad más reciente</translation>
    </message>
    <message>
        <source>Split Audio</source>
        <translation>Dividir audio</translation>
    </message>
    <message>
        <source>Split the audio clip at the playhead into two clips</source>
        <translation>Dividir el clip de audio en dos en el cabezal de reproducción</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste After Frame</source>
        <translation>Pegar tras el fotograma</translation>
    </message>
    <message>
        <source>Paste After Frame (Alt + Shift + V)</source>
        <translation>Pegar tras el fotograma (Alt + Mayúsculas + V)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Paste Insert</source>
        <translation>Pegar insertando</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Exit Fx Panel</source>
        <translation>Salir del panel FX</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Duplicate Frame</source>
        <translation>Duplicar fotograma</translation>
    </message>
    <message>
        <source>Duplicate Frame (D)</source>
        <translation>Duplicar fotograma (D)</translation>
    </message>
    <message>
        <source>Done Editing Clip</source>
        <translation>Terminar de editar el clip</translation>
    </message>
    <message>
        <source>Done Editing Clip (Alt + D)</source>
        <translation>Terminar de editar el clip (Alt + D)</translation>
    </message>
    <message>
        <source>Cancel Editing</source>
        <translation>Cancelar edición</translation>
    </message>
    <message>
        <source>Edit Clip</source>
        <translation>Editar clip</translation>
    </message>
    <message>
        <source>Edit Clip (Alt + G)</source>
        <translation>Editar clip (Alt + G)</translation>
    </message>
    <message>
        <source>Convert to Clip</source>
        <translation>Convertir en clip</translation>
    </message>
    <message>
        <source>Convert to Clip (Ctrl + G)</source>
        <translation>Convertir en clip (Control + G)</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Nuevo clip</translation>
    </message>
    <message>
        <source>New Clip (Alt + N)</source>
        <translation>Nuevo clip (Alt + N)</translation>
    </message>
    <message>
        <source>Import Scene…</source>
        <translation>Importar escena…</translation>
    </message>
    <message>
        <source>Copy the figures of another project</source>
        <translation>Copiar las figuras de otro proyecto</translation>
    </message>
    <message>
        <source>Add Figure Clips to Character</source>
        <translation>Añadir los clips de la figura al personaje</translation>
    </message>
    <message>
        <source>Add clips from the selected figure to the character stack</source>
        <translation>Añadir los clips de la figura seleccionada a la pila del personaje</translation>
    </message>
    <message>
        <source>Add Character to Frame</source>
        <translation>Añadir personaje al fotograma</translation>
    </message>
    <message>
        <source>Place this character&apos;s visible clips on the Animation frame you were on</source>
        <translation>Colocar los clips visibles de este personaje en el fotograma de animación en el que estaba</translation>
    </message>
    <message>
        <source>Split Clip</source>
        <translation>Dividir clip</translation>
    </message>
    <message>
        <source>Split Clip (Ctrl + Shift + G)</source>
        <translation>Dividir clip (Control + Mayúsculas + G)</translation>
    </message>
    <message>
        <source>Make Unique</source>
        <translation>Hacer único</translation>
    </message>
    <message>
        <source>Make this clip instance independent of other instances</source>
        <translation>Hacer que esta instancia del clip sea independiente de las demás</translation>
    </message>
    <message>
        <source>Export Animation…</source>
        <translation>Exportar animación…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Ripple Delete</source>
        <translation>Eliminar y cerrar hueco</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Add Frame</source>
        <translation>Añadir fotograma</translation>
    </message>
    <message>
        <source>Add Frame (A)</source>
        <translation>Añadir fotograma (A)</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before creating a new scene?
</source>
        <translation>Hay trabajo sin guardar.
¿Guardar antes de crear una escena nueva?
</translation>
    </message>
    <message>
        <source>Select All Frames</source>
        <translation>Seleccionar todos los fotogramas</translation>
    </message>
    <message>
        <source>Select All Frames (Shift + A)</source>
        <translation>Seleccionar todos los fotogramas (Mayúsculas + A)</translation>
    </message>
    <message>
        <source>Select Frames To End</source>
        <translation>Seleccionar fotogramas hasta el final</translation>
    </message>
    <message>
        <source>Select Frames To Beginning</source>
        <translation>Seleccionar fotogramas hasta el principio</translation>
    </message>
    <message>
        <source>Select Previous</source>
        <translation>Seleccionar anterior</translation>
    </message>
    <message>
        <source>Select Next</source>
        <translation>Seleccionar siguiente</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>Fotograma anterior</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Fotograma siguiente</translation>
    </message>
    <message>
        <source>Previous Keyframe</source>
        <translation>Fotograma clave anterior</translation>
    </message>
    <message>
        <source>Previous Keyframe on Active Layer (Alt+,)</source>
        <translation>Fotograma clave anterior en la capa activa (Alt+,)</translation>
    </message>
    <message>
        <source>Next Keyframe</source>
        <translation>Fotograma clave siguiente</translation>
    </message>
    <message>
        <source>Next Keyframe on Active Layer (Alt+.)</source>
        <translation>Fotograma clave siguiente en la capa activa (Alt+.)</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Primer fotograma</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Último fotograma</translation>
    </message>
    <message>
        <source>Snap to Left</source>
        <translation>Ajustar a la izquierda</translation>
    </message>
    <message>
        <source>Snap to Right</source>
        <translation>Ajustar a la derecha</translation>
    </message>
    <message>
        <source>Snap Up</source>
        <translation>Ajustar arriba</translation>
    </message>
    <message>
        <source>Snap Down</source>
        <translation>Ajustar abajo</translation>
    </message>
    <message>
        <source>Move Left 1 Pixel</source>
        <translation>Mover 1 píxel a la izquierda</translation>
    </message>
    <message>
        <source>Move Right 1 Pixel</source>
        <translation>Mover 1 píxel a la derecha</translation>
    </message>
    <message>
        <source>Move Up 1 Pixel</source>
        <translation>Mover 1 píxel hacia arriba</translation>
    </message>
    <message>
        <source>Move Down 1 Pixel</source>
        <translation>Mover 1 píxel hacia abajo</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Mover hacia arriba</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Mover hacia abajo</translation>
    </message>
    <message>
        <source>Small Move Left</source>
        <translation>Movimiento corto a la izquierda</translation>
    </message>
    <message>
        <source>Small Move Right</source>
        <translation>Movimiento corto a la derecha</translation>
    </message>
    <message>
        <source>Small Move Up</source>
        <translation>Movimiento corto hacia arriba</translation>
    </message>
    <message>
        <source>Small Move Down</source>
        <translation>Movimiento corto hacia abajo</translation>
    </message>
    <message>
        <source>Big Move Left</source>
        <translation>Movimiento largo a la izquierda</translation>
    </message>
    <message>
        <source>Big Move Right</source>
        <translation>Movimiento largo a la derecha</translation>
    </message>
    <message>
        <source>Big Move Up</source>
        <translation>Movimiento largo hacia arriba</translation>
    </message>
    <message>
        <source>Big Move Down</source>
        <translation>Movimiento largo hacia abajo</translation>
    </message>
    <message>
        <source>Toggle Marker</source>
        <translation>Poner/quitar marcador</translation>
    </message>
    <message>
        <source>Toggle Frame Marker</source>
        <translation>Poner/quitar marcador de fotograma</translation>
    </message>
    <message>
        <source>Next Marker Color</source>
        <translation>Siguiente color de marcador</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Green Marker</source>
        <translation>Marcador verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Blue Marker</source>
        <translation>Marcador azul</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Yellow Marker</source>
        <translation>Marcador amarillo</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Cyan Marker</source>
        <translation>Marcador cian</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta Marker</source>
        <translation>Marcador magenta</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Gray Marker</source>
        <translation>Marcador gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Black Marker</source>
        <translation>Marcador negro</translation>
    </message>
    <message>
        <source>Next Marker</source>
        <translation>Marcador siguiente</translation>
    </message>
    <message>
        <source>Next Marker (K)</source>
        <translation>Marcador siguiente (K)</translation>
    </message>
    <message>
        <source>Previous Marker</source>
        <translation>Marcador anterior</translation>
    </message>
    <message>
        <source>Previous Marker (J)</source>
        <translation>Marcador anterior (J)</translation>
    </message>
    <message>
        <source>Clear All Markers</source>
        <translation>Borrar todos los marcadores</translation>
    </message>
    <message>
        <source>Clear All Markers (Alt+M)</source>
        <translation>Borrar todos los marcadores (Alt+M)</translation>
    </message>
    <message>
        <source>   ?   </source>
        <translation>   ?   </translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>About Vellumkin</source>
        <translation>Acerca de Vellumkin</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Toggle Sound</source>
        <translation>Activar/silenciar sonido</translation>
    </message>
    <message>
        <source>Toggle Sound (M)</source>
        <translation>Activar/silenciar sonido (M)</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom In (=)</source>
        <translation>Acercar (=)</translation>
    </message>
    <message>
        <source>Decrease Brush Size</source>
        <translation>Reducir tamaño del pincel</translation>
    </message>
    <message>
        <source>Decrease Brush Size ([)</source>
        <translation>Reducir tamaño del pincel ([)</translation>
    </message>
    <message>
        <source>Increase Brush Size</source>
        <translation>Aumentar tamaño del pincel</translation>
    </message>
    <message>
        <source>Increase Brush Size (])</source>
        <translation>Aumentar tamaño del pincel (])</translation>
    </message>
    <message>
        <source>Rotate View Left</source>
        <translation>Girar vista a la izquierda</translation>
    </message>
    <message>
        <source>Rotate View Left (Shift+[)</source>
        <translation>Girar vista a la izquierda (Mayúsculas+[)</translation>
    </message>
    <message>
        <source>Rotate View Right</source>
        <translation>Girar vista a la derecha</translation>
    </message>
    <message>
        <source>Rotate View Right (Shift+])</source>
        <translation>Girar vista a la derecha (Mayúsculas+])</translation>
    </message>
    <message>
        <source>Reset View Rotation</source>
        <translation>Restablecer rotación de la vista</translation>
    </message>
    <message>
        <source>Reset View Rotation (Shift+R)</source>
        <translation>Restablecer rotación de la vista (Mayúsculas+R)</translation>
    </message>
    <message>
        <source>Reset Viewer Position</source>
        <translation>Restablecer posición de la vista</translation>
    </message>
    <message>
        <source>Reset Viewer Position (R)</source>
        <translation>Restablecer posición de la vista (R)</translation>
    </message>
    <message>
        <source>Preview Frame</source>
        <translation>Vista previa del fotograma</translation>
    </message>
    <message>
        <source>Preview Frame (X)</source>
        <translation>Vista previa del fotograma (X)</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Crear fondo a partir del fotograma</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Exportar fotograma actual</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence…</source>
        <translation>Exportar secuencia de imágenes de stop motion…</translation>
    </message>
    <message>
        <source>Export the highest-quality stop-motion captures as a numbered image sequence (held frames are duplicated). Webcam uses Images/; Canon uses FullRes/ JPG and RAW.</source>
        <translation>Exportar las capturas de stop motion de mayor calidad como secuencia de imágenes numerada (los fotogramas mantenidos se duplican). La webcam usa Images/; Canon usa FullRes/ en JPG y RAW.</translation>
    </message>
    <message>
        <source>Switch to Layer 1</source>
        <translation>Cambiar a la capa 1</translation>
    </message>
    <message>
        <source>Switch to Layer 2</source>
        <translation>Cambiar a la capa 2</translation>
    </message>
    <message>
        <source>Switch to Layer 3</source>
        <translation>Cambiar a la capa 3</translation>
    </message>
    <message>
        <source>Dim Other Layers</source>
        <translation>Atenuar las demás capas</translation>
    </message>
    <message>
        <source>Dim Other Layers (F4)</source>
        <translation>Atenuar las demás capas (F4)</translation>
    </message>
    <message>
        <source>Dim Fills</source>
        <translation>Atenuar rellenos</translation>
    </message>
    <message>
        <source>Copy Layer Contents</source>
        <translation>Copiar contenido de la capa</translation>
    </message>
    <message>
        <source>Move Selection to Layer 1</source>
        <translation>Mover selección a la capa 1</translation>
    </message>
    <message>
        <source>Move Selection to Layer 2</source>
        <translation>Mover selección a la capa 2</translation>
    </message>
    <message>
        <source>Move Selection to Layer 3</source>
        <translation>Mover selección a la capa 3</translation>
    </message>
    <message>
        <source>Split Segment</source>
        <translation>Dividir segmento</translation>
    </message>
    <message>
        <source>Split Segment Type</source>
        <translation>Tipo de división del segmento</translation>
    </message>
    <message>
        <source>Make Rubber Limb…</source>
        <translation>Crear extremidad elástica…</translation>
    </message>
    <message>
        <source>Split the selected segment into a rubber hose chain</source>
        <translation>Dividir el segmento seleccionado en una cadena elástica (rubber hose)</translation>
    </message>
    <message>
        <source>Replace with Clip</source>
        <translation>Sustituir por clip</translation>
    </message>
    <message>
        <source>Replace selected segment with a new clip</source>
        <translation>Sustituir el segmento seleccionado por un clip nuevo</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Quitar imagen</translation>
    </message>
    <message>
        <source>Import Images</source>
        <translation>Importar imágenes</translation>
    </message>
    <message>
        <source>Import Image Sequence…</source>
        <translation>Importar secuencia de imágenes…</translation>
    </message>
    <message>
        <source>Import an image sequence as timeline frames</source>
        <translation>Importar una secuencia de imágenes como fotogramas de la línea de tiempo</translation>
    </message>
    <message>
        <source>Clear Images from Segment</source>
        <translation>Quitar las imágenes del segmento</translation>
    </message>
    <message>
        <source>Toggle Image Background</source>
        <translation>Activar/desactivar imagen de fondo</translation>
    </message>
    <message>
        <source>Scale Image to Background</source>
        <translation>Ajustar imagen al fondo</translation>
    </message>
    <message>
        <source>Rotate Image Counter-Clockwise</source>
        <translation>Girar imagen en sentido antihorario</translation>
    </message>
    <message>
        <source>Rotate Image Clockwise</source>
        <translation>Girar imagen en sentido horario</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Añadir imágenes</translation>
    </message>
    <message>
        <source>Next Image</source>
        <translation>Imagen siguiente</translation>
    </message>
    <message>
        <source>Next Image (2)</source>
        <translation>Imagen siguiente (2)</translation>
    </message>
    <message>
        <source>Previous Image</source>
        <translation>Imagen anterior</translation>
    </message>
    <message>
        <source>Previous Image (1)</source>
        <translation>Imagen anterior (1)</translation>
    </message>
    <message>
        <source>Previous Onion Skin</source>
        <translation>Papel cebolla anterior</translation>
    </message>
    <message>
        <source>Previous onion skin (hold for count)</source>
        <translation>Papel cebolla anterior (mantener pulsado para la cantidad)</translation>
    </message>
    <message>
        <source>Next Onion Skin</source>
        <translation>Papel cebolla siguiente</translation>
    </message>
    <message>
        <source>Next onion skin (hold for count)</source>
        <translation>Papel cebolla siguiente (mantener pulsado para la cantidad)</translation>
    </message>
    <message>
        <source>Rule of Thirds</source>
        <translation>Regla de los tercios</translation>
    </message>
    <message>
        <source>Show the Rule of Thirds</source>
        <translation>Mostrar la regla de los tercios</translation>
    </message>
    <message>
        <source>Darken Overflow</source>
        <translation>Oscurecer desbordamiento</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Extremo redondo</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Extremo cuadrado</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Extremo plano</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder…</source>
        <translation>Reconstruir stop motion desde la carpeta de imágenes…</translation>
    </message>
    <message>
        <source>Build a Stop Motion timeline from stills in a folder. Choose Images, LiveView, or the *_StopMotion folder; sibling folders are left in place.</source>
        <translation>Crear una línea de tiempo de stop motion a partir de las fotos de una carpeta. Elija Images, LiveView o la carpeta *_StopMotion; las carpetas contiguas se dejan donde están.</translation>
    </message>
    <message>
        <source>Import Video…</source>
        <translation>Importar vídeo…</translation>
    </message>
    <message>
        <source>Extract a video to timeline frames at the current FPS and import audio</source>
        <translation>Extraer un vídeo en fotogramas de la línea de tiempo a los FPS actuales e importar el audio</translation>
    </message>
    <message>
        <source>Load Reference…</source>
        <translation>Cargar referencia…</translation>
    </message>
    <message>
        <source>Open an image, image sequence, or video (extracted at scene FPS) in a reference window</source>
        <translation>Abrir una imagen, secuencia de imágenes o vídeo (extraído a los FPS de la escena) en una ventana de referencia</translation>
    </message>
    <message>
        <source>Apply Lip Sync…</source>
        <translation>Aplicar sincronización labial…</translation>
    </message>
    <message>
        <source>Analyze a scene sound with Rhubarb and map mouth shapes onto the selected segment</source>
        <translation>Analizar un sonido de la escena con Rhubarb y aplicar las formas de boca al segmento seleccionado</translation>
    </message>
    <message>
        <source>Motion Capture</source>
        <translation>Captura de movimiento</translation>
    </message>
    <message>
        <source>Map the webcam onto the selected figure</source>
        <translation>Asignar la webcam a la figura seleccionada</translation>
    </message>
    <message>
        <source>Capture Action</source>
        <translation>Capturar acción</translation>
    </message>
    <message>
        <source>Record a pose from the camera into the action library.</source>
        <translation>Grabar una pose desde la cámara en la biblioteca de acciones.</translation>
    </message>
    <message>
        <source>Save Action from Frames</source>
        <translation>Guardar acción desde fotogramas</translation>
    </message>
    <message>
        <source>Save the selected frames of the mapped figure as a library action.</source>
        <translation>Guardar los fotogramas seleccionados de la figura asignada como acción de la biblioteca.</translation>
    </message>
    <message>
        <source>High Quality Preview</source>
        <translation>Vista previa de alta calidad</translation>
    </message>
    <message>
        <source>Full-quality interactive canvas (smoother edges, sharper on high-density displays, accurate transparency). Turn off for better performance on weaker machines. Export always stays full quality.</source>
        <translation>Lienzo interactivo a calidad completa (bordes más suaves, más nítido en pantallas de alta densidad, transparencia exacta). Desactívelo para mejorar el rendimiento en equipos modestos. La exportación siempre mantiene la calidad completa.</translation>
    </message>
    <message>
        <source>Onion Skin</source>
        <translation>Papel cebolla</translation>
    </message>
    <message>
        <source>Toggle onion skin</source>
        <translation>Activar/desactivar papel cebolla</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importar archivo de biblioteca</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>Open application settings</source>
        <translation>Abrir las preferencias de la aplicación</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Move Tool</source>
        <translation>Herramienta Mover</translation>
    </message>
    <message>
        <source>IK</source>
        <translation>IK</translation>
    </message>
    <message>
        <source>IK Tool</source>
        <translation>Herramienta IK</translation>
    </message>
    <message>
        <source>Handles</source>
        <translation>Tiradores</translation>
    </message>
    <message>
        <source>Clip Handles</source>
        <translation>Tiradores de clip</translation>
    </message>
    <message>
        <source>Bone</source>
        <translation>Hueso</translation>
    </message>
    <message>
        <source>Edit the bones of an image or clip</source>
        <translation>Editar los huesos de una imagen o un clip</translation>
    </message>
    <message>
        <source>Tween</source>
        <translation>Interpolación</translation>
    </message>
    <message>
        <source>Tween Tool</source>
        <translation>Herramienta Interpolación</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Edit Tool</source>
        <translation>Herramienta Edición</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Line Tool</source>
        <translation>Herramienta Línea</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Circle Tool</source>
        <translation>Herramienta Círculo</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Shape tool (hold for variants)</source>
        <translation>Herramienta Forma (mantener pulsado: variantes)</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Dibujo</translation>
    </message>
    <message>
        <source>Draw Tool</source>
        <translation>Herramienta Dibujo</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Pluma</translation>
    </message>
    <message>
        <source>Pen Tool. Alt-click places a straight segment.</source>
        <translation>Herramienta Pluma. Alt+clic coloca un segmento recto.</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Lápiz</translation>
    </message>
    <message>
        <source>Pencil Tool</source>
        <translation>Herramienta Lápiz</translation>
    </message>
    <message>
        <source>Blob</source>
        <translation>Gota</translation>
    </message>
    <message>
        <source>Blob Brush</source>
        <translation>Pincel gota</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Sculpt</source>
        <translation>Esculpir</translation>
    </message>
    <message>
        <source>Sculpt Tool</source>
        <translation>Herramienta Esculpir</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Width Tool</source>
        <translation>Herramienta Grosor</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Bote</translation>
    </message>
    <message>
        <source>Fill Bucket</source>
        <translation>Bote de pintura</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Polyfill</source>
        <translation>Relleno poligonal</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Text Tool</source>
        <translation>Herramienta Texto</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Mano</translation>
    </message>
    <message>
        <source>Pan View. Hold to pan temporarily</source>
        <translation>Desplazar la vista. Mantener pulsado para desplazar temporalmente</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Estrella</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Corazón</translation>
    </message>
    <message>
        <source>Camera Preview</source>
        <translation>Vista previa de cámara</translation>
    </message>
    <message>
        <source>Show Camera Preview (F9)</source>
        <translation>Mostrar vista previa de cámara (F9)</translation>
    </message>
    <message>
        <source>FX Preview</source>
        <translation>Vista previa de FX</translation>
    </message>
    <message>
        <source>Show FX Preview (includes wobble/boil)</source>
        <translation>Mostrar vista previa de FX (incluye temblor/vibrado)</translation>
    </message>
    <message>
        <source>Create Frames from Tween</source>
        <translation>Crear fotogramas a partir de la interpolación</translation>
    </message>
    <message>
        <source>Add Tweened Frame</source>
        <translation>Añadir fotograma interpolado</translation>
    </message>
    <message>
        <source>Add tweened frame (Alt+T)</source>
        <translation>Añadir fotograma interpolado (Alt+T)</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Añadir fotograma interpolado personalizado</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame after Current Frame</source>
        <translation>Añadir un fotograma interpolado personalizado tras el fotograma actual</translation>
    </message>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Insertar fotogramas interpolados</translation>
    </message>
    <message>
        <source>Insert Multiple Tweened Frames after Current Frame</source>
        <translation>Insertar varios fotogramas interpolados tras el fotograma actual</translation>
    </message>
    <message>
        <source>Generate Physics Frames</source>
        <translation>Generar fotogramas de física</translation>
    </message>
    <message>
        <source>Generate simulated frames after Current Frame</source>
        <translation>Generar fotogramas simulados tras el fotograma actual</translation>
    </message>
    <message>
        <source>Start/Stop Live Physics</source>
        <translation>Iniciar/detener física en directo</translation>
    </message>
    <message>
        <source>Toggle live physics simulation</source>
        <translation>Activar/desactivar la simulación física en directo</translation>
    </message>
    <message>
        <source>Live Dynamics Preview</source>
        <translation>Vista previa de dinámica en directo</translation>
    </message>
    <message>
        <source>Toggle live dynamics preview</source>
        <translation>Activar/desactivar la vista previa de dinámica en directo</translation>
    </message>
    <message>
        <source>Bake Live Physics</source>
        <translation>Fijar física en directo</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Fijar la física en directo o la inserción de vista previa</translation>
    </message>
    <message>
        <source>Toggle Physics Start Marker</source>
        <translation>Poner/quitar marcador de inicio de física</translation>
    </message>
    <message>
        <source>Toggle physics start marker</source>
        <translation>Poner/quitar el marcador de inicio de física</translation>
    </message>
    <message>
        <source>Toggle Physics End Marker</source>
        <translation>Poner/quitar marcador de fin de física</translation>
    </message>
    <message>
        <source>Toggle physics end marker</source>
        <translation>Poner/quitar el marcador de fin de física</translation>
    </message>
    <message>
        <source>Hold Camera Tween</source>
        <translation>Interpolación de cámara mantenida</translation>
    </message>
    <message>
        <source>Linear Camera Tween</source>
        <translation>Interpolación de cámara lineal</translation>
    </message>
    <message>
        <source>Ease In Camera</source>
        <translation>Entrada suave de cámara</translation>
    </message>
    <message>
        <source>Ease Out Camera</source>
        <translation>Salida suave de cámara</translation>
    </message>
    <message>
        <source>Ease Camera In and Out</source>
        <translation>Entrada y salida suaves de cámara</translation>
    </message>
    <message>
        <source>Set Camera</source>
        <translation>Definir cámara</translation>
    </message>
    <message>
        <source>Set Camera for Frame</source>
        <translation>Definir la cámara del fotograma</translation>
    </message>
    <message>
        <source>Clear Camera</source>
        <translation>Borrar cámara</translation>
    </message>
    <message>
        <source>Clear Camera for Frame</source>
        <translation>Borrar la cámara del fotograma</translation>
    </message>
    <message>
        <source>Scene Resolution</source>
        <translation>Resolución de la escena</translation>
    </message>
    <message>
        <source>Change Scene Resolution</source>
        <translation>Cambiar la resolución de la escena</translation>
    </message>
    <message>
        <source>Change Curve Type</source>
        <translation>Cambiar tipo de curva</translation>
    </message>
    <message>
        <source>Change Segment Type</source>
        <translation>Cambiar tipo de segmento</translation>
    </message>
    <message>
        <source>Copy to All Frames</source>
        <translation>Copiar en todos los fotogramas</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Copiar posición en un rango de fotogramas</translation>
    </message>
    <message>
        <source>Replace Figure in Frame Range</source>
        <translation>Sustituir figura en un rango de fotogramas</translation>
    </message>
    <message>
        <source>Convert Selection to Image</source>
        <translation>Convertir selección en imagen</translation>
    </message>
    <message>
        <source>Copy To Frame Range</source>
        <translation>Copiar en un rango de fotogramas</translation>
    </message>
    <message>
        <source>Delete From Frame Range</source>
        <translation>Eliminar de un rango de fotogramas</translation>
    </message>
    <message>
        <source>Create Clip from Selected Frames</source>
        <translation>Crear clip a partir de los fotogramas seleccionados</translation>
    </message>
    <message>
        <source>Save All Frames as a Clip</source>
        <translation>Guardar todos los fotogramas como clip</translation>
    </message>
    <message>
        <source>Tween Position From Frame</source>
        <translation>Interpolar posición desde el fotograma</translation>
    </message>
    <message>
        <source>Tween From Frame</source>
        <translation>Interpolar desde el fotograma</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Crear ciclo</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Añadir fotogramas vacíos</translation>
    </message>
    <message>
        <source>Move Frames Left</source>
        <translation>Mover fotogramas a la izquierda</translation>
    </message>
    <message>
        <source>Move frames left (Ctrl+Left)</source>
        <translation>Mover fotogramas a la izquierda (Control+Izquierda)</translation>
    </message>
    <message>
        <source>Move Frames Right</source>
        <translation>Mover fotogramas a la derecha</translation>
    </message>
    <message>
        <source>Move frames right (Ctrl+Right)</source>
        <translation>Mover fotogramas a la derecha (Control+Derecha)</translation>
    </message>
    <message>
        <source>Ripple Retime Left</source>
        <translation>Retemporizar con arrastre a la izquierda</translation>
    </message>
    <message>
        <source>Ripple retime left (Ctrl+Alt+Left)</source>
        <translation>Retemporizar con arrastre a la izquierda (Control+Alt+Izquierda)</translation>
    </message>
    <message>
        <source>Ripple Retime Right</source>
        <translation>Retemporizar con arrastre a la derecha</translation>
    </message>
    <message>
        <source>Ripple retime right (Ctrl+Alt+Right)</source>
        <translation>Retemporizar con arrastre a la derecha (Control+Alt+Derecha)</translation>
    </message>
    <message>
        <source>Apply Rig to Selected Frames</source>
        <translation>Aplicar rig a los fotogramas seleccionados</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to the selected frames</source>
        <translation>Copiar los huesos de este fotograma para la imagen o el clip seleccionado en los fotogramas seleccionados</translation>
    </message>
    <message>
        <source>Apply Rig to All Frames</source>
        <translation>Aplicar rig a todos los fotogramas</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every frame on the layer</source>
        <translation>Copiar los huesos de este fotograma para la imagen o el clip seleccionado en todos los fotogramas de la capa</translation>
    </message>
    <message>
        <source>Apply Rig to Following Frames</source>
        <translation>Aplicar rig a los fotogramas siguientes</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every later frame on the layer</source>
        <translation>Copiar los huesos de este fotograma para la imagen o el clip seleccionado en todos los fotogramas posteriores de la capa</translation>
    </message>
    <message>
        <source>Live physics debug overlay (viewer)</source>
        <translation>Superposición de depuración de la física en directo (visor)</translation>
    </message>
    <message>
        <source>Live physics debug overlay</source>
        <translation>Superposición de depuración de la física en directo</translation>
    </message>
    <message>
        <source>Vellumkin main window</source>
        <translation>Ventana principal de Vellumkin</translation>
    </message>
    <message>
        <source>Main application window for animation editing.</source>
        <translation>Ventana principal de la aplicación para editar animaciones.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Barra de herramientas superior</translation>
    </message>
    <message>
        <source>Tools toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Playback controls</source>
        <translation>Controles de reproducción</translation>
    </message>
    <message>
        <source>Timeline panel</source>
        <translation>Panel Línea de tiempo</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Panel Propiedades</translation>
    </message>
    <message>
        <source>Library panel</source>
        <translation>Panel Biblioteca</translation>
    </message>
    <message>
        <source>The classic timeline does not support multiple layers.
Remove all layers except one before switching.</source>
        <translation>La línea de tiempo clásica no admite varias capas.
Elimine todas las capas salvo una antes de cambiar.</translation>
    </message>
    <message>
        <source>This scene has clip changes placed between keyframes (shown as diamonds on the advanced timeline).

The classic timeline can&apos;t display those. Remove them, or turn them into full keyframes, before switching.</source>
        <translation>Esta escena tiene cambios de clip situados entre fotogramas clave (se muestran como rombos en la línea de tiempo avanzada).

La línea de tiempo clásica no puede mostrarlos. Elimínelos, o conviértalos en fotogramas clave completos, antes de cambiar.</translation>
    </message>
    <message>
        <source>One or more camera, sound, background, FX, or wind properties are set on frames that don&apos;t align with a keyframe.

Move or remove those properties before switching to the classic timeline.</source>
        <translation>Hay propiedades de cámara, sonido, fondo, FX o viento definidas en fotogramas que no coinciden con un fotograma clave.

Mueva o elimine esas propiedades antes de cambiar a la línea de tiempo clásica.</translation>
    </message>
    <message>
        <source>Cannot switch to Classic Timeline</source>
        <translation>No se puede cambiar a la línea de tiempo clásica</translation>
    </message>
    <message>
        <source>Stop Motion Needs a Saved Project</source>
        <translation>Stop motion necesita un proyecto guardado</translation>
    </message>
    <message>
        <source>Stop Motion stores capture photos next to your project file (in a &lt;project&gt;_StopMotion folder).</source>
        <translation>Stop motion guarda las fotos capturadas junto al archivo de su proyecto (en una carpeta &lt;proyecto&gt;_StopMotion).</translation>
    </message>
    <message>
        <source>Because this scene was not saved, you will stay in Animation.</source>
        <translation>Como esta escena no se ha guardado, permanecerá en Animación.</translation>
    </message>
    <message>
        <source>Save the project, then switch to Stop Motion again.</source>
        <translation>Guarde el proyecto y vuelva a cambiar a Stop motion.</translation>
    </message>
    <message>
        <source>Undo (Ctrl + Z)</source>
        <translation>Deshacer (Control + Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl + Shift + Z)</source>
        <translation>Rehacer (Control + Mayúsculas + Z)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Vellumkin - %1*</source>
        <translation>Vellumkin - %1*</translation>
    </message>
    <message>
        <source>Vellumkin - %1</source>
        <translation>Vellumkin - %1</translation>
    </message>
    <message>
        <source>Application menu bar</source>
        <translation>Barra de menús de la aplicación</translation>
    </message>
    <message>
        <source>Layer 1; hold for visibility</source>
        <translation>Capa 1; mantener pulsado para la visibilidad</translation>
    </message>
    <message>
        <source>Layer 2; hold for visibility</source>
        <translation>Capa 2; mantener pulsado para la visibilidad</translation>
    </message>
    <message>
        <source>Layer 3; hold for visibility</source>
        <translation>Capa 3; mantener pulsado para la visibilidad</translation>
    </message>
</context>
<context>
    <name>MediaExport</name>
    <message>
        <source>The source audio file does not exist.</source>
        <translation>El archivo de audio de origen no existe.</translation>
    </message>
    <message>
        <source>Unable to open the source audio file.</source>
        <translation>No se puede abrir el archivo de audio de origen.</translation>
    </message>
    <message>
        <source>Unable to read the source audio format.</source>
        <translation>No se puede leer el formato del audio de origen.</translation>
    </message>
    <message>
        <source>Unable to configure the WAV file format.</source>
        <translation>No se puede configurar el formato del archivo WAV.</translation>
    </message>
    <message>
        <source>Unable to create the WAV file.</source>
        <translation>No se puede crear el archivo WAV.</translation>
    </message>
    <message>
        <source>Unable to decode the source audio file.</source>
        <translation>No se puede decodificar el archivo de audio de origen.</translation>
    </message>
    <message>
        <source>Unable to write PCM data to the WAV file.</source>
        <translation>No se pueden escribir los datos PCM en el archivo WAV.</translation>
    </message>
    <message>
        <source>The WAV file was not created.</source>
        <translation>No se creó el archivo WAV.</translation>
    </message>
    <message>
        <source>No microphone is available to Vellumkin. Connect one and check that it is enabled and not muted in the system&apos;s sound settings.</source>
        <translation>Vellumkin no tiene ningún micrófono disponible. Conecte uno y compruebe que está activado y no silenciado en los ajustes de sonido del sistema.</translation>
    </message>
    <message>
        <source>Unable to convert a frame for GIF export.</source>
        <translation>No se puede convertir un fotograma para la exportación GIF.</translation>
    </message>
    <message>
        <source>The GIF exporter failed to finalize the file.</source>
        <translation>El exportador de GIF no pudo finalizar el archivo.</translation>
    </message>
    <message>
        <source>Unable to create the GIF exporter.</source>
        <translation>No se puede crear el exportador de GIF.</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>No hay fotogramas que exportar.</translation>
    </message>
    <message>
        <source>The GIF file does not exist.</source>
        <translation>El archivo GIF no existe.</translation>
    </message>
    <message>
        <source>Unable to open the GIF file.</source>
        <translation>No se puede abrir el archivo GIF.</translation>
    </message>
    <message>
        <source>Unable to encode GIF frame %1 as PNG.</source>
        <translation>No se puede codificar el fotograma %1 del GIF como PNG.</translation>
    </message>
    <message>
        <source>Unable to write PNG frame %1.</source>
        <translation>No se puede escribir el fotograma PNG %1.</translation>
    </message>
    <message>
        <source>The GIF does not contain any frames.</source>
        <translation>El GIF no contiene ningún fotograma.</translation>
    </message>
    <message>
        <source>Unable to decode GIF frame %1.</source>
        <translation>No se puede decodificar el fotograma %1 del GIF.</translation>
    </message>
    <message>
        <source>Unable to load frame image: %1</source>
        <translation>No se puede cargar la imagen del fotograma: %1</translation>
    </message>
    <message>
        <source>The GIF exporter is not started.</source>
        <translation>El exportador de GIF no está iniciado.</translation>
    </message>
    <message>
        <source>Invalid video size.</source>
        <translation>Tamaño de vídeo no válido.</translation>
    </message>
    <message>
        <source>Unable to start video export.</source>
        <translation>No se puede iniciar la exportación de vídeo.</translation>
    </message>
    <message>
        <source>The video exporter is not started.</source>
        <translation>El exportador de vídeo no está iniciado.</translation>
    </message>
    <message>
        <source>Unable to encode an empty video frame.</source>
        <translation>No se puede codificar un fotograma de vídeo vacío.</translation>
    </message>
    <message>
        <source>Unable to append video frame.</source>
        <translation>No se puede añadir el fotograma de vídeo.</translation>
    </message>
    <message>
        <source>Unknown export failure.</source>
        <translation>Error de exportación desconocido.</translation>
    </message>
    <message>
        <source>Unable to move exported video into place.</source>
        <translation>No se puede mover el vídeo exportado a su ubicación.</translation>
    </message>
    <message>
        <source>Unable to combine the video and soundtrack.</source>
        <translation>No se pueden combinar el vídeo y la banda sonora.</translation>
    </message>
    <message>
        <source>The source audio file&apos;s sample rate is outside 1,000 to 384,000 Hz.</source>
        <translation>La frecuencia de muestreo del archivo de audio de origen está fuera de 1000 a 384 000 Hz.</translation>
    </message>
    <message>
        <source>The source audio file holds no sound.</source>
        <translation>El archivo de audio de origen no contiene sonido.</translation>
    </message>
    <message>
        <source>Unable to move the exported GIF into place.</source>
        <translation>No se pudo colocar el GIF exportado en su sitio.</translation>
    </message>
    <message>
        <source>Unable to read the soundtrack.</source>
        <translation>No se pudo leer la banda sonora.</translation>
    </message>
    <message>
        <source>The GIF is too large to read: %1 frames of %2 x %3.</source>
        <translation>El GIF es demasiado grande para leerlo: %1 fotogramas de %2 x %3.</translation>
    </message>
</context>
<context>
    <name>MorphStopBar</name>
    <message>
        <source>Delete shape</source>
        <translation>Eliminar forma</translation>
    </message>
    <message>
        <source>Drag to move this shape</source>
        <translation>Arrastrar para mover esta forma</translation>
    </message>
    <message>
        <source>The drawing itself</source>
        <translation>El propio dibujo</translation>
    </message>
    <message>
        <source>Drag to blend — hold Alt for no snapping</source>
        <translation>Arrastrar para mezclar; mantener Alt para no ajustar</translation>
    </message>
    <message>
        <source>Drag to blend</source>
        <translation>Arrastrar para mezclar</translation>
    </message>
</context>
<context>
    <name>MorphsPanel</name>
    <message>
        <source>Morphs</source>
        <translation>Morphs</translation>
    </message>
    <message>
        <source>Add Morph</source>
        <translation>Añadir morph</translation>
    </message>
    <message>
        <source>Create a new morph on this drawing</source>
        <translation>Crear un morph nuevo en este dibujo</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Opciones del panel</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Panel flotante</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Zero the other morphs so you&apos;re shaping this one on its own</source>
        <translation>Poner a cero los demás morphs para modelar este por separado</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Return every slider to zero</source>
        <translation>Devolver todos los deslizadores a cero</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Hacer flotante este panel</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Acoplar este panel</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>The drawing showing right now doesn&apos;t define &quot;%1&quot;, so this value is remembered but has no effect until a drawing that does comes up.</source>
        <translation>El dibujo que se muestra ahora no define «%1», así que este valor se recuerda pero no tiene efecto hasta que aparezca un dibujo que lo defina.</translation>
    </message>
    <message>
        <source>Double-click to rename. This updates every drawing in the clip and the values already animated on it.</source>
        <translation>Doble clic para cambiar el nombre. Esto actualiza todos los dibujos del clip y los valores ya animados en él.</translation>
    </message>
    <message>
        <source>Drive a morph on the selected clip</source>
        <translation>Controlar un morph en el clip seleccionado</translation>
    </message>
    <message>
        <source>Drive Selected Clip</source>
        <translation>Controlar el clip seleccionado</translation>
    </message>
    <message>
        <source>Copy to Another Drawing…</source>
        <translation>Copiar a otro dibujo…</translation>
    </message>
    <message>
        <source>Delete this morph from the drawing</source>
        <translation>Eliminar este morph del dibujo</translation>
    </message>
    <message>
        <source>Delete Morph</source>
        <translation>Eliminar morph</translation>
    </message>
    <message>
        <source>This clip</source>
        <translation>Este clip</translation>
    </message>
    <message>
        <source>Selected clip</source>
        <translation>Clip seleccionado</translation>
    </message>
    <message>
        <source>Editing the drawing</source>
        <translation>Editando el dibujo</translation>
    </message>
    <message>
        <source>Showing a blend</source>
        <translation>Mostrando una mezcla</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>Editando %1</translation>
    </message>
    <message numerus="yes">
        <source>Editing %1 · %n other showing</source>
        <translation>
            <numerusform>Editando %1 · se muestra %n más</numerusform>
            <numerusform>Editando %1 · se muestran %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>No morphs on this drawing yet.</source>
        <translation>Aún no hay morphs en este dibujo.</translation>
    </message>
    <message>
        <source>Select a clip to see its morphs.</source>
        <translation>Seleccione un clip para ver sus morphs.</translation>
    </message>
    <message>
        <source>This clip has no morphs yet.

Edit the clip to add them.</source>
        <translation>Este clip aún no tiene morphs.

Edite el clip para añadirlos.</translation>
    </message>
    <message>
        <source>Eyes Closed</source>
        <translation>Ojos cerrados</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>0 to 1 (one direction)</source>
        <translation>0 a 1 (una dirección)</translation>
    </message>
    <message>
        <source>-1 to 1 (two directions)</source>
        <translation>-1 a 1 (dos direcciones)</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>This drawing already has a morph called &quot;%1&quot;.</source>
        <translation>Este dibujo ya tiene un morph llamado «%1».</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from this drawing? Its shapes are lost. Other drawings in the clip keep their own copy.</source>
        <translation>¿Eliminar «%1» de este dibujo? Sus formas se pierden. Los demás dibujos del clip conservan su propia copia.</translation>
    </message>
    <message>
        <source>Rename Morph</source>
        <translation>Cambiar nombre del morph</translation>
    </message>
    <message>
        <source>Couldn&apos;t rename to &quot;%1&quot; — a morph by that name already exists on one of this clip&apos;s drawings.</source>
        <translation>No se pudo cambiar el nombre a «%1»: ya existe un morph con ese nombre en uno de los dibujos de este clip.</translation>
    </message>
    <message>
        <source>Don&apos;t drive</source>
        <translation>No controlar</translation>
    </message>
    <message>
        <source>Drawing %1</source>
        <translation>Dibujo %1</translation>
    </message>
    <message>
        <source>Copy Morph</source>
        <translation>Copiar morph</translation>
    </message>
    <message>
        <source>Copy &quot;%1&quot; to which drawing? Its shapes are re-derived against that drawing&apos;s artwork, matching strokes that exist in both.</source>
        <translation>¿Copiar «%1» a qué dibujo? Sus formas se recalculan a partir del dibujo de destino, emparejando los trazos que existen en ambos.</translation>
    </message>
    <message>
        <source>Move the playhead onto a drawing of the clip to add a morph there</source>
        <translation>Coloque el cabezal de reproducción sobre un dibujo del clip para añadir allí un morph</translation>
    </message>
    <message>
        <source>There is no drawing at the playhead to add &quot;%1&quot; to. Move the playhead onto a drawing of the clip.</source>
        <translation>No hay ningún dibujo en el cabezal de reproducción al que añadir «%1». Coloque el cabezal de reproducción sobre un dibujo del clip.</translation>
    </message>
    <message>
        <source>This layer of the clip only has one drawing, so there&apos;s nowhere to copy to.</source>
        <translation>Esta capa del clip solo tiene un dibujo, así que no hay adónde copiar.</translation>
    </message>
    <message>
        <source>Couldn&apos;t copy &quot;%1&quot; — that drawing has no strokes in common with this one, so none of its shapes can be made there.</source>
        <translation>No se pudo copiar «%1»: ese dibujo no tiene trazos en común con este, así que ninguna de sus formas se puede crear allí.</translation>
    </message>
</context>
<context>
    <name>MotionCaptureWindow</name>
    <message>
        <source>Capture action</source>
        <translation>Capturar acción</translation>
    </message>
    <message>
        <source>Play or stop the trimmed action.</source>
        <translation>Reproducir o detener la acción recortada.</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Set the start of the action to the playhead.</source>
        <translation>Poner el inicio de la acción en el cabezal de reproducción.</translation>
    </message>
    <message>
        <source>Set the end of the action to the playhead.</source>
        <translation>Poner el final de la acción en el cabezal de reproducción.</translation>
    </message>
    <message>
        <source>Smooth seam</source>
        <translation>Suavizar unión</translation>
    </message>
    <message>
        <source>How much of the take is blended so the loop joins in motion.</source>
        <translation>Qué parte de la toma se funde para que el bucle enlace en movimiento.</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Cuerpo entero</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Parte superior del cuerpo</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Cabeza</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torso</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Brazo izquierdo</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Brazo derecho</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Pierna izquierda</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Pierna derecha</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>One-shot</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Voltear</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Nombre de la acción</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Ship</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <source>Write this action into the library that ships with the app.</source>
        <translation>Escribir esta acción en la biblioteca que se distribuye con la aplicación.</translation>
    </message>
    <message>
        <source>Edit in Timeline</source>
        <translation>Editar en la línea de tiempo</translation>
    </message>
    <message>
        <source>Place a colored stick on the timeline with this action.</source>
        <translation>Colocar un palo de color en la línea de tiempo con esta acción.</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>No hay ninguna cámara disponible.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>No se encontró ninguna cámara.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>La cámara no se abrió.</translation>
    </message>
    <message>
        <source>Record again</source>
        <translation>Volver a grabar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Cancel the countdown.</source>
        <translation>Cancelar la cuenta atrás.</translation>
    </message>
    <message>
        <source>Raise one arm and hold the other straight out to the side, or press this button.</source>
        <translation>Levante un brazo y extienda el otro recto hacia el lado, o pulse este botón.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Prepárese. La grabación empieza en %1.</translation>
    </message>
    <message>
        <source>Recording. Stop when the action is done.</source>
        <translation>Grabando. Deténgala cuando termine la acción.</translation>
    </message>
    <message>
        <source>That take is too short. Record a little longer.</source>
        <translation>Esa toma es demasiado corta. Grabe un poco más.</translation>
    </message>
    <message>
        <source>Hold to stop.</source>
        <translation>Mantener para detener.</translation>
    </message>
    <message>
        <source>Hold to record.</source>
        <translation>Mantener para grabar.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entre en el encuadre.</translation>
    </message>
    <message>
        <source>The trimmed range is too short.</source>
        <translation>El rango recortado es demasiado corto.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Discard take</source>
        <translation>Descartar toma</translation>
    </message>
    <message>
        <source>This take is not saved. Discard it?</source>
        <translation>Esta toma no está guardada. ¿Descartarla?</translation>
    </message>
    <message>
        <source>Record an action before saving it.</source>
        <translation>Grabe una acción antes de guardarla.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Ponga nombre a la acción antes de guardarla.</translation>
    </message>
    <message>
        <source>Shipped. It is in the action library.</source>
        <translation>Incluida. Está en la biblioteca de acciones.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>Guardado en su biblioteca.</translation>
    </message>
    <message>
        <source>Trim a take before sending it.</source>
        <translation>Recorte una toma antes de enviarla.</translation>
    </message>
    <message>
        <source>Placed on the timeline.</source>
        <translation>Colocada en la línea de tiempo.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Detenga la grabación de la línea de tiempo antes de capturar una acción.</translation>
    </message>
    <message>
        <source>Ship with the app</source>
        <translation>Incluir con la aplicación</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>New action</source>
        <translation>Acción nueva</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Quitar la seleccionada</translation>
    </message>
</context>
<context>
    <name>MotionLibrary</name>
    <message>
        <source>The action library skeleton is missing a limb.</source>
        <translation>Al esqueleto de la biblioteca de acciones le falta una extremidad.</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>De pie</translation>
    </message>
    <message>
        <source>Talking</source>
        <translation>Hablando</translation>
    </message>
    <message>
        <source>Crouch</source>
        <translation>Agachado</translation>
    </message>
    <message>
        <source>Sit</source>
        <translation>Sentado</translation>
    </message>
    <message>
        <source>Sit talking</source>
        <translation>Sentado hablando</translation>
    </message>
    <message>
        <source>Swim</source>
        <translation>Nadar</translation>
    </message>
    <message>
        <source>Sword</source>
        <translation>Espada</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Hechizo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Conducir</translation>
    </message>
    <message>
        <source>Fallen</source>
        <translation>Caído</translation>
    </message>
    <message>
        <source>Walk</source>
        <translation>Caminar</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Walk formal</source>
        <translation>Caminar formal</translation>
    </message>
    <message>
        <source>Jog</source>
        <translation>Trotar</translation>
    </message>
    <message>
        <source>Sprint</source>
        <translation>Esprintar</translation>
    </message>
    <message>
        <source>Crouch walk</source>
        <translation>Caminar agachado</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Empujar</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Reposo</translation>
    </message>
    <message>
        <source>Treading</source>
        <translation>Flotando</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Conduciendo</translation>
    </message>
    <message>
        <source>Sitting</source>
        <translation>Sentado</translation>
    </message>
    <message>
        <source>Sitting talking</source>
        <translation>Sentado hablando</translation>
    </message>
    <message>
        <source>Jump start</source>
        <translation>Inicio del salto</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Salto</translation>
    </message>
    <message>
        <source>Jump land</source>
        <translation>Aterrizaje del salto</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Voltereta</translation>
    </message>
    <message>
        <source>Jab</source>
        <translation>Jab</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Lucha</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cruzado</translation>
    </message>
    <message>
        <source>Sword attack</source>
        <translation>Ataque con espada</translation>
    </message>
    <message>
        <source>Hit chest</source>
        <translation>Golpe en el pecho</translation>
    </message>
    <message>
        <source>Hit head</source>
        <translation>Golpe en la cabeza</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Lanzar hechizo</translation>
    </message>
    <message>
        <source>Death</source>
        <translation>Muerte</translation>
    </message>
    <message>
        <source>Sit down</source>
        <translation>Sentarse</translation>
    </message>
    <message>
        <source>Stand up</source>
        <translation>Levantarse</translation>
    </message>
    <message>
        <source>Spell in</source>
        <translation>Inicio del hechizo</translation>
    </message>
    <message>
        <source>Spell out</source>
        <translation>Fin del hechizo</translation>
    </message>
    <message>
        <source>Interact</source>
        <translation>Interactuar</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otras</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Recoger</translation>
    </message>
    <message>
        <source>Kneel</source>
        <translation>Arrodillarse</translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Bailar</translation>
    </message>
    <message>
        <source>The action library is missing.</source>
        <translation>Falta la biblioteca de acciones.</translation>
    </message>
    <message>
        <source>The action library could not be read.</source>
        <translation>No se pudo leer la biblioteca de acciones.</translation>
    </message>
    <message>
        <source>The action library skeleton is not standing upright.</source>
        <translation>El esqueleto de la biblioteca de acciones no está erguido.</translation>
    </message>
    <message>
        <source>The captured actions could not be saved.</source>
        <translation>No se pudieron guardar las acciones capturadas.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Ponga nombre a la acción antes de guardarla.</translation>
    </message>
    <message>
        <source>Ship from a development build of the app.</source>
        <translation>Publique desde una compilación de desarrollo de la aplicación.</translation>
    </message>
    <message>
        <source>That action is not a captured one.</source>
        <translation>Esa acción no es una acción capturada.</translation>
    </message>
    <message>
        <source>The shipped actions</source>
        <translation>Las acciones incluidas</translation>
    </message>
    <message>
        <source>Your captured actions</source>
        <translation>Sus acciones capturadas</translation>
    </message>
    <message>
        <source>The captured actions could not be saved: &quot;%1&quot; could not be read nor set aside.</source>
        <translation>No se pudieron guardar las acciones capturadas: «%1» no se pudo leer ni apartar.</translation>
    </message>
</context>
<context>
    <name>MotionPanel</name>
    <message>
        <source>Upper torso</source>
        <translation>Torso superior</translation>
    </message>
    <message>
        <source>The upper back, from the middle of the spine to the shoulders. On its own, this bone carries the whole back.</source>
        <translation>La parte superior de la espalda, desde la mitad de la columna hasta los hombros. Por sí solo, este hueso lleva toda la espalda.</translation>
    </message>
    <message>
        <source>Lower torso</source>
        <translation>Torso inferior</translation>
    </message>
    <message>
        <source>The lower back, from the hips to the middle of the spine. On its own, this bone carries the whole back.</source>
        <translation>La parte inferior de la espalda, desde las caderas hasta la mitad de la columna. Por sí solo, este hueso lleva toda la espalda.</translation>
    </message>
    <message>
        <source>Left upper arm</source>
        <translation>Brazo izquierdo</translation>
    </message>
    <message>
        <source>Left upper arm, from shoulder to elbow</source>
        <translation>Brazo izquierdo, del hombro al codo</translation>
    </message>
    <message>
        <source>Right upper arm</source>
        <translation>Brazo derecho</translation>
    </message>
    <message>
        <source>Right upper arm, from shoulder to elbow</source>
        <translation>Brazo derecho, del hombro al codo</translation>
    </message>
    <message>
        <source>Left forearm</source>
        <translation>Antebrazo izquierdo</translation>
    </message>
    <message>
        <source>Left forearm, from elbow to wrist</source>
        <translation>Antebrazo izquierdo, del codo a la muñeca</translation>
    </message>
    <message>
        <source>Right forearm</source>
        <translation>Antebrazo derecho</translation>
    </message>
    <message>
        <source>Right forearm, from elbow to wrist</source>
        <translation>Antebrazo derecho, del codo a la muñeca</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>Mano izquierda</translation>
    </message>
    <message>
        <source>Left hand, from wrist to fingertip</source>
        <translation>Mano izquierda, de la muñeca a la punta de los dedos</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>Mano derecha</translation>
    </message>
    <message>
        <source>Right hand, from wrist to fingertip</source>
        <translation>Mano derecha, de la muñeca a la punta de los dedos</translation>
    </message>
    <message>
        <source>Left thigh</source>
        <translation>Muslo izquierdo</translation>
    </message>
    <message>
        <source>Right thigh</source>
        <translation>Muslo derecho</translation>
    </message>
    <message>
        <source>Left shin</source>
        <translation>Espinilla izquierda</translation>
    </message>
    <message>
        <source>Right shin</source>
        <translation>Espinilla derecha</translation>
    </message>
    <message>
        <source>Left foot</source>
        <translation>Pie izquierdo</translation>
    </message>
    <message>
        <source>Right foot</source>
        <translation>Pie derecho</translation>
    </message>
    <message>
        <source>Remove this mapping</source>
        <translation>Quitar esta asignación</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Drive the figure from the camera, a controller, or keys.</source>
        <translation>Controlar la figura desde la cámara, un mando o el teclado.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Built-in poses and actions.</source>
        <translation>Poses y acciones integradas.</translation>
    </message>
    <message>
        <source>Turn the camera on or off.</source>
        <translation>Encender o apagar la cámara.</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Seguir</translation>
    </message>
    <message>
        <source>Show the mapping on the stage without writing keys.</source>
        <translation>Mostrar la asignación en el escenario sin escribir claves.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Write the mapped parts onto the timeline from the playhead. A countdown plays first. Raise one arm and hold the other straight out to the side, or press the mapped controller button, to start or stop.</source>
        <translation>Escribir las partes asignadas en la línea de tiempo a partir del cabezal de reproducción. Primero suena una cuenta atrás. Levante un brazo y extienda el otro recto hacia el lado, o pulse el botón del mando asignado, para empezar o detener.</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before the first frame is written.</source>
        <translation>Contar 3, 2, 1 antes de escribir el primer fotograma.</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Botón</translation>
    </message>
    <message>
        <source>Controller button that starts or stops a take.</source>
        <translation>Botón del mando que inicia o detiene una toma.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Last frame to record. Empty keeps recording until you press Stop. The take always starts at the current frame.</source>
        <translation>Último fotograma que grabar. Vacío, graba hasta que pulse Detener. La toma siempre empieza en el fotograma actual.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <source>Camera is a mirror. Your left side drives the left side of the screen.</source>
        <translation>La cámara es un espejo. Su lado izquierdo controla el lado izquierdo de la pantalla.</translation>
    </message>
    <message>
        <source>Show camera</source>
        <translation>Mostrar cámara</translation>
    </message>
    <message>
        <source>Open a separate camera window.</source>
        <translation>Abrir una ventana de cámara independiente.</translation>
    </message>
    <message>
        <source>Record voice</source>
        <translation>Grabar voz</translation>
    </message>
    <message>
        <source>Save the microphone with the take, starting at the playhead. Use headphones if the scene is also playing.</source>
        <translation>Guardar el micrófono con la toma, a partir del cabezal de reproducción. Use auriculares si la escena también se está reproduciendo.</translation>
    </message>
    <message>
        <source>Microphone used when Record voice is on.</source>
        <translation>Micrófono que se usa cuando Grabar voz está activado.</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desfase</translation>
    </message>
    <message>
        <source>Seconds to shift the recorded voice after the take stops. Positive starts it later, negative starts it earlier. Audio that would fall before the first frame is dropped. Double-click to return to 0.</source>
        <translation>Segundos que se desplaza la voz grabada cuando se detiene la toma. Un valor positivo la hace empezar más tarde; uno negativo, antes. Se descarta el audio que quedaría antes del primer fotograma. Doble clic para volver a 0.</translation>
    </message>
    <message>
        <source>Move the figure</source>
        <translation>Mover la figura</translation>
    </message>
    <message>
        <source>Slide with you after you raise both arms overhead. Until then the figure stays where you drew it.</source>
        <translation>Se desliza con usted después de levantar ambos brazos por encima de la cabeza. Hasta entonces, la figura se queda donde la dibujó.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>100% uses the camera. Lower keeps more of the pose already on the frame.</source>
        <translation>100 % usa la cámara. Un valor menor conserva más de la pose que ya hay en el fotograma.</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Suavizado</translation>
    </message>
    <message>
        <source>None follows the camera immediately. Higher settles jitter, and the top of the slider adds lag.</source>
        <translation>Ninguno sigue a la cámara de inmediato. Valores mayores asientan los temblores, y lo alto del deslizador añade retraso.</translation>
    </message>
    <message>
        <source>Off leaves this mapped and still. Camera uses the webcam. A stick points this segment all the way around.</source>
        <translation>Desactivado deja esta parte asignada e inmóvil. Cámara usa la webcam. Un stick orienta este segmento en todas direcciones.</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Cabeza</translation>
    </message>
    <message>
        <source>Head tilt, from the line between the ears</source>
        <translation>Inclinación de la cabeza, según la línea entre las orejas</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Cara</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>Expresiones</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message>
        <source>Show limbs</source>
        <translation>Mostrar extremidades</translation>
    </message>
    <message>
        <source>Nothing mapped. The animated body is left alone. Map arms and legs yourself.</source>
        <translation>Nada asignado. El cuerpo animado no se toca. Asigne usted mismo los brazos y las piernas.</translation>
    </message>
    <message>
        <source>Swap left and right</source>
        <translation>Intercambiar izquierda y derecha</translation>
    </message>
    <message>
        <source>Swap the left and right segment assignments.</source>
        <translation>Intercambiar las asignaciones de segmentos izquierda y derecha.</translation>
    </message>
    <message>
        <source>Click a segment on the stage. × removes a mapping.</source>
        <translation>Haga clic en un segmento del escenario. × quita una asignación.</translation>
    </message>
    <message>
        <source>Camera on</source>
        <translation>Cámara encendida</translation>
    </message>
    <message>
        <source>Turn the camera off.</source>
        <translation>Apagar la cámara.</translation>
    </message>
    <message>
        <source>Turn the camera on.</source>
        <translation>Encender la cámara.</translation>
    </message>
    <message>
        <source>Controller: %1</source>
        <translation>Mando: %1</translation>
    </message>
    <message>
        <source>No controller</source>
        <translation>Sin mando</translation>
    </message>
    <message>
        <source>Figure %1</source>
        <translation>Figura %1</translation>
    </message>
    <message>
        <source>Select a figure on the stage.</source>
        <translation>Seleccione una figura en el escenario.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Prepárese. La grabación empieza en %1.</translation>
    </message>
    <message>
        <source>Turn the camera on. Follow shows the mapping. Record writes from the playhead.</source>
        <translation>Encienda la cámara. Seguir muestra la asignación. Grabar escribe a partir del cabezal de reproducción.</translation>
    </message>
    <message>
        <source>Home set. The figure now moves from where you are standing.</source>
        <translation>Origen definido. La figura se mueve ahora a partir de donde usted está.</translation>
    </message>
    <message>
        <source>Keep one arm up and one arm out to start recording.</source>
        <translation>Mantenga un brazo arriba y otro extendido para empezar a grabar.</translation>
    </message>
    <message>
        <source>Keep both arms up to set home.</source>
        <translation>Mantenga ambos brazos arriba para definir el origen.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio, through frame %1. Unmapped parts stay as they are.</source>
        <translation>Grabando al ritmo del audio de la escena, hasta el fotograma %1. Las partes sin asignar se quedan como están.</translation>
    </message>
    <message>
        <source>Recording from the playhead through frame %1. Unmapped parts stay as they are.</source>
        <translation>Grabando desde el cabezal de reproducción hasta el fotograma %1. Las partes sin asignar se quedan como están.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio. Unmapped parts stay as they are.</source>
        <translation>Grabando al ritmo del audio de la escena. Las partes sin asignar se quedan como están.</translation>
    </message>
    <message>
        <source>Recording from the playhead. Unmapped parts stay as they are.</source>
        <translation>Grabando desde el cabezal de reproducción. Las partes sin asignar se quedan como están.</translation>
    </message>
    <message>
        <source>Raise both arms to set the figure&apos;s place. Raise one arm and hold the other out to start recording.</source>
        <translation>Levante ambos brazos para fijar el lugar de la figura. Levante un brazo y extienda el otro para empezar a grabar.</translation>
    </message>
    <message>
        <source>Following. Raise both arms to put the figure back. Raise one arm and hold the other out to record.</source>
        <translation>Siguiendo. Levante ambos brazos para recolocar la figura. Levante un brazo y extienda el otro para grabar.</translation>
    </message>
    <message>
        <source>Following. Raise one arm and hold the other out to start recording.</source>
        <translation>Siguiendo. Levante un brazo y extienda el otro para empezar a grabar.</translation>
    </message>
    <message>
        <source>Camera is on. Follow shows the mapping without writing keys.</source>
        <translation>La cámara está encendida. Seguir muestra la asignación sin escribir claves.</translation>
    </message>
    <message>
        <source>Default microphone</source>
        <translation>Micrófono predeterminado</translation>
    </message>
    <message>
        <source>WASD or the arrow keys look while held and return to center when released.</source>
        <translation>WASD o las flechas orientan la mirada mientras se mantienen pulsadas y la devuelven al centro al soltarlas.</translation>
    </message>
    <message>
        <source>Left eye. The pupil follows where you look.</source>
        <translation>Ojo izquierdo. La pupila sigue hacia donde mira.</translation>
    </message>
    <message>
        <source>Right eye. The pupil follows where you look.</source>
        <translation>Ojo derecho. La pupila sigue hacia donde mira.</translation>
    </message>
    <message>
        <source>Blink. A closed eye drives this morph toward its high end.</source>
        <translation>Parpadeo. Un ojo cerrado lleva este morph hacia su valor alto.</translation>
    </message>
    <message>
        <source>Choose Key, then press the key. Hold it to blink. Escape cancels.</source>
        <translation>Elija Tecla y luego pulse la tecla. Manténgala pulsada para parpadear. Escape cancela.</translation>
    </message>
    <message>
        <source>Skew</source>
        <translation>Sesgo</translation>
    </message>
    <message>
        <source>Center leaves a blink as the camera reads it. Toward open, a normal face sits on the drawing and wide eyes can reach the negative end. A full blink still closes.</source>
        <translation>En el centro, el parpadeo queda tal como lo lee la cámara. Hacia abierto, una cara normal se ajusta al dibujo y los ojos muy abiertos pueden llegar al extremo negativo. Un parpadeo completo sigue cerrando.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Turn. A turn to screen right drives this morph toward its high end.</source>
        <translation>Giro. Girar hacia la derecha de la pantalla lleva este morph hacia su valor alto.</translation>
    </message>
    <message>
        <source>A/D or the left and right arrows turn either way. A button turns toward screen right. Releasing returns to rest.</source>
        <translation>A/D o las flechas izquierda y derecha giran en uno u otro sentido. Un botón gira hacia la derecha de la pantalla. Al soltar, vuelve al reposo.</translation>
    </message>
    <message>
        <source>Nod. A nod down drives this morph toward its high end.</source>
        <translation>Asentir. Inclinar la cabeza hacia abajo lleva este morph hacia su valor alto.</translation>
    </message>
    <message>
        <source>W/S or the up and down arrows nod either way. A button nods down. Releasing returns to rest.</source>
        <translation>W/S o las flechas arriba y abajo inclinan en uno u otro sentido. Un botón inclina hacia abajo. Al soltar, vuelve al reposo.</translation>
    </message>
    <message>
        <source>Mouth setup. Opens directly once a segment is set. Otherwise choose the segment first.</source>
        <translation>Configuración de la boca. Se abre directamente cuando hay un segmento definido. Si no, elija antes el segmento.</translation>
    </message>
    <message>
        <source>Add expression</source>
        <translation>Añadir expresión</translation>
    </message>
    <message>
        <source>Add a morph driven by a stick axis, a trigger, or a key. Several can be on together.</source>
        <translation>Añadir un morph controlado por un eje de stick, un gatillo o una tecla. Puede haber varios activos a la vez.</translation>
    </message>
    <message>
        <source>Left eye</source>
        <translation>Ojo izquierdo</translation>
    </message>
    <message>
        <source>Right eye</source>
        <translation>Ojo derecho</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Parpadeo</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Asentir</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Boca</translation>
    </message>
    <message>
        <source>No morphs</source>
        <translation>Sin morphs</translation>
    </message>
    <message>
        <source>Clear this clip</source>
        <translation>Borrar este clip</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Clip whose morph this expression drives.</source>
        <translation>Clip cuyo morph controla esta expresión.</translation>
    </message>
    <message>
        <source>Morph this expression drives. Several expressions can add onto the same figure.</source>
        <translation>Morph que controla esta expresión. Varias expresiones pueden sumarse en la misma figura.</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>A stick axis or trigger follows the control. A key or button eases the morph on while held and back to rest when released.</source>
        <translation>Un eje de stick o un gatillo sigue al control. Una tecla o un botón activa el morph gradualmente mientras se mantiene y lo devuelve al reposo al soltarlo.</translation>
    </message>
    <message>
        <source>Remove this expression</source>
        <translation>Quitar esta expresión</translation>
    </message>
    <message>
        <source>Press a key for blink. Escape cancels.</source>
        <translation>Pulse una tecla para el parpadeo. Escape cancela.</translation>
    </message>
    <message>
        <source>Press a key for this expression. Escape cancels.</source>
        <translation>Pulse una tecla para esta expresión. Escape cancela.</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Origen definido</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torso</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Brazo izquierdo</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Brazo derecho</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Pierna izquierda</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Pierna derecha</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>A whole action, written from the playhead.</source>
        <translation>Una acción completa, escrita a partir del cabezal de reproducción.</translation>
    </message>
    <message>
        <source>Poses</source>
        <translation>Poses</translation>
    </message>
    <message>
        <source>One frame from the library, written on the current frame.</source>
        <translation>Un fotograma de la biblioteca, escrito en el fotograma actual.</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Record an action from the camera into the library.</source>
        <translation>Grabar una acción desde la cámara en la biblioteca.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Left side, facing screen-left.</source>
        <translation>Lado izquierdo, mirando hacia la izquierda de la pantalla.</translation>
    </message>
    <message>
        <source>Right side, facing screen-right.</source>
        <translation>Lado derecho, mirando hacia la derecha de la pantalla.</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Turn the character. The left end is the left side, the middle is the front, and the right end is the right side.</source>
        <translation>Girar el personaje. El extremo izquierdo es el lado izquierdo, el centro es el frente y el extremo derecho es el lado derecho.</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Camera below the figure, looking up.</source>
        <translation>Cámara por debajo de la figura, mirando hacia arriba.</translation>
    </message>
    <message>
        <source>Move the camera up or down. The middle is level and the slider catches there. Drag right to look down from above, or left to look up from below.</source>
        <translation>Mover la cámara hacia arriba o hacia abajo. El centro está a nivel y el deslizador se detiene ahí. Arrastre a la derecha para mirar desde arriba o a la izquierda para mirar desde abajo.</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Camera above the figure, looking down.</source>
        <translation>Cámara por encima de la figura, mirando hacia abajo.</translation>
    </message>
    <message>
        <source>Foreshorten</source>
        <translation>Escorzo</translation>
    </message>
    <message>
        <source>Shorten each limb by how much it points toward the camera.</source>
        <translation>Acortar cada miembro según cuánto apunte hacia la cámara.</translation>
    </message>
    <message>
        <source>1/4</source>
        <translation>1/4</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Frente</translation>
    </message>
    <message>
        <source>3/4</source>
        <translation>3/4</translation>
    </message>
    <message>
        <source>One-quarter view, facing screen-left.</source>
        <translation>Vista de un cuarto, mirando hacia la izquierda de la pantalla.</translation>
    </message>
    <message>
        <source>Front view.</source>
        <translation>Vista frontal.</translation>
    </message>
    <message>
        <source>Three-quarter view, facing screen-right.</source>
        <translation>Vista de tres cuartos, mirando hacia la derecha de la pantalla.</translation>
    </message>
    <message>
        <source>On, a walk travels across the stage. Off, the character walks in place.</source>
        <translation>Activado: al caminar, el personaje recorre el escenario. Desactivado: camina sin desplazarse.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast the action plays. 100 is the original timing. A higher speed makes each cycle use fewer frames. Double-click to return to 100.</source>
        <translation>La velocidad a la que se reproduce la acción. 100 es el timing original. Una velocidad mayor hace que cada ciclo use menos fotogramas. Haga doble clic para volver a 100.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>First timeline frame this loop is written onto.</source>
        <translation>Primer fotograma de la línea de tiempo en el que se escribe este bucle.</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Ciclos</translation>
    </message>
    <message>
        <source>How many complete loops to write. Each cycle is one full action.</source>
        <translation>Cuántos bucles completos escribir. Cada ciclo es una acción completa.</translation>
    </message>
    <message>
        <source>The last timeline frame this action is written onto.</source>
        <translation>El último fotograma de la línea de tiempo en el que se escribe esta acción.</translation>
    </message>
    <message>
        <source>On, this part takes the pose or action. Off, it keeps the pose already on the frame.</source>
        <translation>Activado: esta parte adopta la pose o la acción. Desactivado: conserva la pose que ya tiene en el fotograma.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Show the pose or action on the selected character. Nothing is written.</source>
        <translation>Mostrar la pose o la acción en el personaje seleccionado. No se escribe nada.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Write it onto the timeline from the playhead. One undo puts it back.</source>
        <translation>Escribirla en la línea de tiempo a partir del cabezal de reproducción. Un solo deshacer la revierte.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Delete this action from your library on this computer.</source>
        <translation>Eliminar esta acción de su biblioteca en este equipo.</translation>
    </message>
    <message>
        <source>Ends on %1</source>
        <translation>Termina en %1</translation>
    </message>
    <message>
        <source>Use pose</source>
        <translation>Usar pose</translation>
    </message>
    <message>
        <source>Remove action</source>
        <translation>Quitar acción</translation>
    </message>
    <message>
        <source>Remove this action from your library?</source>
        <translation>¿Quitar esta acción de su biblioteca?</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Detenga la grabación de la línea de tiempo antes de capturar una acción.</translation>
    </message>
    <message>
        <source>Capture action</source>
        <translation>Capturar acción</translation>
    </message>
    <message numerus="yes">
        <source>%1 — %n frames at this frame rate.</source>
        <translation>
            <numerusform>%1 — %n fotograma a esta velocidad de fotogramas.</numerusform>
            <numerusform>%1 — %n fotogramas a esta velocidad de fotogramas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a character.</source>
        <translation>Seleccione un personaje.</translation>
    </message>
    <message>
        <source>This figure has no limbs mapped. Name the parts Head, Torso, Left Upper Arm, and so on.</source>
        <translation>Esta figura no tiene miembros asignados. Nombre las partes Head, Torso, Left Upper Arm, etc.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Esta capa está bloqueada.</translation>
    </message>
    <message>
        <source>Choose a pose.</source>
        <translation>Elija una pose.</translation>
    </message>
    <message>
        <source>Choose an action.</source>
        <translation>Elija una acción.</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
</context>
<context>
    <name>MotionPathPanel</name>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Play path</source>
        <translation>Reproducir trayectoria</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Reproducir al revés</translation>
    </message>
    <message>
        <source>Play path in reverse</source>
        <translation>Reproducir la trayectoria al revés</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>Loop path</source>
        <translation>Reproducir la trayectoria en bucle</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop path playback</source>
        <translation>Detener la reproducción de la trayectoria</translation>
    </message>
    <message>
        <source>Tween preset for path timing</source>
        <translation>Preajuste de interpolación para el timing de la trayectoria</translation>
    </message>
    <message>
        <source>Steps: </source>
        <translation>Pasos: </translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Grosor: </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Color: </translation>
    </message>
    <message>
        <source>Timing path tools</source>
        <translation>Herramientas de trayectoria de timing</translation>
    </message>
</context>
<context>
    <name>MotionPathWindow</name>
    <message>
        <source>Motion Paths</source>
        <translation>Trayectorias</translation>
    </message>
</context>
<context>
    <name>MotionTracker</name>
    <message>
        <source>Motion tracking library is not loaded.</source>
        <translation>La biblioteca de seguimiento de movimiento no está cargada.</translation>
    </message>
    <message>
        <source>Put libmediapipe next to the app, with pose_landmarker_lite.task and face_landmarker.task.</source>
        <translation>Coloque libmediapipe junto a la aplicación, con pose_landmarker_lite.task y face_landmarker.task.</translation>
    </message>
    <message>
        <source>The Motion library is missing pose or face symbols.</source>
        <translation>A la biblioteca de movimiento le faltan los símbolos de pose o de cara.</translation>
    </message>
    <message>
        <source>A pose_landmarker .task (lite or full) and face_landmarker.task need to sit next to libmediapipe.</source>
        <translation>Un archivo .task de pose_landmarker (lite o full) y face_landmarker.task deben estar junto a libmediapipe.</translation>
    </message>
    <message>
        <source>Could not start the pose landmarker.</source>
        <translation>No se pudo iniciar el detector de puntos de pose.</translation>
    </message>
    <message>
        <source>Could not start the face landmarker.</source>
        <translation>No se pudo iniciar el detector de puntos faciales.</translation>
    </message>
    <message>
        <source>Camera ready.</source>
        <translation>Cámara lista.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entre en el encuadre.</translation>
    </message>
    <message>
        <source>Tracking.</source>
        <translation>Siguiendo el movimiento.</translation>
    </message>
</context>
<context>
    <name>MouthSetupXml</name>
    <message>
        <source>The mouth setups name more frames than the file holds.</source>
        <translation>Las configuraciones de boca nombran más fotogramas de los que contiene el archivo.</translation>
    </message>
</context>
<context>
    <name>MouthShapeSlots</name>
    <message>
        <source>Previous drawing, or Off</source>
        <translation>Dibujo anterior, o Desactivado</translation>
    </message>
    <message>
        <source>Next drawing, or Off</source>
        <translation>Dibujo siguiente, o Desactivado</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>NewScenePresetDialog</name>
    <message>
        <source>New Scene</source>
        <translation>Nueva escena</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preajuste:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Choose a scene size preset for the new project.</source>
        <translation>Elija un tamaño predefinido de escena para el proyecto nuevo.</translation>
    </message>
</context>
<context>
    <name>NoiseSceneFxWidget</name>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>How strongly the noise is mixed into the frame.</source>
        <translation>Con qué fuerza se mezcla el ruido en el fotograma.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>How large the noise blobs are. Grain is always one pixel; this can be much bigger.</source>
        <translation>El tamaño de las manchas de ruido. El grano siempre mide un píxel; esto puede ser mucho mayor.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>0 keeps the noise monochrome. 1 gives independent red, green, and blue noise.</source>
        <translation>0 mantiene el ruido monocromo. 1 da ruido rojo, verde y azul independiente.</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Evolución</translation>
    </message>
    <message>
        <source>Phase of the noise pattern, in degrees. Leave at 0 for a still pattern.</source>
        <translation>Fase del patrón de ruido, en grados. Déjela en 0 para un patrón fijo.</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Velocidad de evolución</translation>
    </message>
    <message>
        <source>How fast the pattern morphs, in cycles per second. 0 stays still.</source>
        <translation>Con qué rapidez se transforma el patrón, en ciclos por segundo. 0 se queda fijo.</translation>
    </message>
</context>
<context>
    <name>OffsetScaleWidget</name>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>OnionSkinFlyout</name>
    <message>
        <source>Onion Skin</source>
        <translation>Papel cebolla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dibujos</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Previous Drawings</source>
        <translation>Dibujos anteriores</translation>
    </message>
    <message>
        <source>Link previous and next counts</source>
        <translation>Vincular las cantidades anterior y siguiente</translation>
    </message>
    <message>
        <source>Next Drawings</source>
        <translation>Dibujos siguientes</translation>
    </message>
    <message>
        <source>Tinted</source>
        <translation>Teñido</translation>
    </message>
    <message>
        <source>Original Colors</source>
        <translation>Colores originales</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Link previous and next opacity</source>
        <translation>Vincular la opacidad anterior y siguiente</translation>
    </message>
    <message>
        <source>Show/hide this onion frame</source>
        <translation>Mostrar/ocultar este fotograma de papel cebolla</translation>
    </message>
    <message>
        <source>Previous Frames</source>
        <translation>Fotogramas anteriores</translation>
    </message>
    <message>
        <source>Next Frames</source>
        <translation>Fotogramas siguientes</translation>
    </message>
</context>
<context>
    <name>OutlineFxWidget</name>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Exterior</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
</context>
<context>
    <name>PalettePanelWidget</name>
    <message>
        <source>Edit color...</source>
        <translation>Editar color...</translation>
    </message>
    <message>
        <source>Update with Current Color</source>
        <translation>Actualizar con el color actual</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Cambiar nombre...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Rename swatch</source>
        <translation>Cambiar nombre de la muestra</translation>
    </message>
    <message>
        <source>Swatch name:</source>
        <translation>Nombre de la muestra:</translation>
    </message>
    <message>
        <source>Delete swatch</source>
        <translation>Eliminar muestra</translation>
    </message>
    <message>
        <source>Delete swatch &quot;%1&quot;?</source>
        <translation>¿Eliminar la muestra «%1»?</translation>
    </message>
    <message>
        <source>Rename linked color</source>
        <translation>Cambiar nombre del color vinculado</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Delete linked color</source>
        <translation>Eliminar color vinculado</translation>
    </message>
    <message>
        <source>Delete linked color &quot;%1&quot;? Bound colors will keep their current appearance.</source>
        <translation>¿Eliminar el color vinculado «%1»? Los colores asociados conservarán su aspecto actual.</translation>
    </message>
    <message>
        <source>Color palettes (*.vkpalette);;All files (*)</source>
        <translation>Paletas de colores (*.vkpalette);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Create linked color from current color</source>
        <translation>Crear un color vinculado a partir del color actual</translation>
    </message>
    <message>
        <source>Edit linked color</source>
        <translation>Editar color vinculado</translation>
    </message>
    <message>
        <source>Palette options</source>
        <translation>Opciones de la paleta</translation>
    </message>
    <message>
        <source>Add current color to palette</source>
        <translation>Añadir el color actual a la paleta</translation>
    </message>
    <message>
        <source>Edit swatch color</source>
        <translation>Editar el color de la muestra</translation>
    </message>
    <message>
        <source>New palette...</source>
        <translation>Nueva paleta...</translation>
    </message>
    <message>
        <source>Duplicate palette...</source>
        <translation>Duplicar paleta...</translation>
    </message>
    <message>
        <source>Rename palette...</source>
        <translation>Cambiar nombre de la paleta...</translation>
    </message>
    <message>
        <source>Delete palette...</source>
        <translation>Eliminar paleta...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Nueva paleta</translation>
    </message>
    <message>
        <source>Palette name:</source>
        <translation>Nombre de la paleta:</translation>
    </message>
    <message>
        <source>Rename palette</source>
        <translation>Cambiar nombre de la paleta</translation>
    </message>
    <message>
        <source>Delete palette</source>
        <translation>Eliminar paleta</translation>
    </message>
    <message>
        <source>Delete palette &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar la paleta «%1»? No se puede deshacer.</translation>
    </message>
    <message>
        <source>Import palette</source>
        <translation>Importar paleta</translation>
    </message>
    <message>
        <source>No palettes were imported.</source>
        <translation>No se importó ninguna paleta.</translation>
    </message>
    <message>
        <source>Export palette</source>
        <translation>Exportar paleta</translation>
    </message>
    <message>
        <source>Could not export palette:
%1</source>
        <translation>No se pudo exportar la paleta:
%1</translation>
    </message>
</context>
<context>
    <name>PanelCategoryKeys</name>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Naturaleza</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>★ Favs</source>
        <translation>★ Favoritos</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Integrado</translation>
    </message>
</context>
<context>
    <name>ParallelTasks</name>
    <message>
        <source>There was not enough memory.</source>
        <translation>No había memoria suficiente.</translation>
    </message>
    <message>
        <source>The system would start no further thread.</source>
        <translation>El sistema no quiso iniciar ningún otro hilo.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Se produjo un error inesperado.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveCanvas</name>
    <message>
        <source>Bottom = start value, top = end value, across = particle life.
Drag points to shape the curve. Double-click adds a point, right-click removes one.</source>
        <translation>Abajo = valor inicial, arriba = valor final, a lo ancho = vida de la partícula.
Arrastre los puntos para dar forma a la curva. Doble clic añade un punto; clic derecho lo quita.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveEdit</name>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Salida suave</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Entrada suave</translation>
    </message>
    <message>
        <source>Fade In &amp;&amp; Out</source>
        <translation>Fundido de entrada &amp;&amp; salida</translation>
    </message>
    <message>
        <source>Hold, Then Change</source>
        <translation>Mantener y luego cambiar</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulso</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
</context>
<context>
    <name>ParticlePresetCombo</name>
    <message>
        <source>(Custom)</source>
        <translation>(Personalizado)</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mis preajustes</translation>
    </message>
    <message>
        <source>Save Current as Preset...</source>
        <translation>Guardar el actual como preajuste...</translation>
    </message>
    <message>
        <source>Import Preset...</source>
        <translation>Importar preajuste...</translation>
    </message>
    <message>
        <source>Export Current...</source>
        <translation>Exportar el actual...</translation>
    </message>
    <message>
        <source>Delete a Preset...</source>
        <translation>Eliminar un preajuste...</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Nombre del preajuste:</translation>
    </message>
    <message>
        <source>The preset could not be saved.</source>
        <translation>No se pudo guardar el preajuste.</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importar preajuste</translation>
    </message>
    <message>
        <source>The preset was imported, but it is for a different effect type.</source>
        <translation>El preajuste se importó, pero es para otro tipo de efecto.</translation>
    </message>
    <message>
        <source>My Effect</source>
        <translation>Mi efecto</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exportar preajuste</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Eliminar preajuste</translation>
    </message>
    <message>
        <source>Preset to delete:</source>
        <translation>Preajuste que eliminar:</translation>
    </message>
    <message>
        <source>Particle Presets (*.vkparticle)</source>
        <translation>Preajustes de partículas (*.vkparticle)</translation>
    </message>
    <message>
        <source>The preset could not be deleted.</source>
        <translation>No se pudo eliminar el preajuste.</translation>
    </message>
</context>
<context>
    <name>ParticlePresets</name>
    <message>
        <source>This file is not a Vellumkin particle preset.</source>
        <translation>Este archivo no es un preajuste de partículas de Vellumkin.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>There is no such preset.</source>
        <translation>Ese preajuste no existe.</translation>
    </message>
</context>
<context>
    <name>ParticleSceneFxWidget</name>
    <message>
        <source>Particles</source>
        <translation>Partículas</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preajuste:</translation>
    </message>
    <message>
        <source>Look &amp;&amp; Placement</source>
        <translation>Aspecto &amp;&amp; colocación</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Start color</source>
        <translation>Color inicial</translation>
    </message>
    <message>
        <source>End color</source>
        <translation>Color final</translation>
    </message>
    <message>
        <source>Sprite:</source>
        <translation>Sprite:</translation>
    </message>
    <message>
        <source>The image each particle draws</source>
        <translation>La imagen que dibuja cada partícula</translation>
    </message>
    <message>
        <source>Color (Shape)</source>
        <translation>Color (forma)</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Fill the sprite&apos;s shape with the particle color</source>
        <translation>Rellenar la forma del sprite con el color de la partícula</translation>
    </message>
    <message>
        <source>Multiply the sprite&apos;s own colors by the particle color</source>
        <translation>Multiplicar los colores propios del sprite por el color de la partícula</translation>
    </message>
    <message>
        <source>Keep the sprite&apos;s own colors; only opacity applies</source>
        <translation>Conservar los colores propios del sprite; solo se aplica la opacidad</translation>
    </message>
    <message>
        <source>Tint:</source>
        <translation>Tinte:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Additive (Glow)</source>
        <translation>Aditivo (resplandor)</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Trama</translation>
    </message>
    <message>
        <source>Blend:</source>
        <translation>Fusión:</translation>
    </message>
    <message>
        <source>Additive and Screen brighten what&apos;s behind: good for fire, sparks, and light</source>
        <translation>Aditivo y Trama aclaran lo que hay detrás: ideal para fuego, chispas y luz</translation>
    </message>
    <message>
        <source>Random Frame</source>
        <translation>Fotograma aleatorio</translation>
    </message>
    <message>
        <source>Animate Over Life</source>
        <translation>Animar durante la vida</translation>
    </message>
    <message>
        <source>Animate at FPS</source>
        <translation>Animar a FPS fijos</translation>
    </message>
    <message>
        <source>Fixed Frame</source>
        <translation>Fotograma fijo</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>How particles use a sprite sheet&apos;s frames</source>
        <translation>Cómo usan las partículas los fotogramas de una hoja de sprites</translation>
    </message>
    <message>
        <source>Anim FPS:</source>
        <translation>FPS anim.:</translation>
    </message>
    <message>
        <source>Frame #:</source>
        <translation>N.º de fotograma:</translation>
    </message>
    <message>
        <source>Streak Len:</source>
        <translation>Long. estela:</translation>
    </message>
    <message>
        <source>Streak length as a multiple of particle size</source>
        <translation>Longitud de la estela como múltiplo del tamaño de la partícula</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Start size</source>
        <translation>Tamaño inicial</translation>
    </message>
    <message>
        <source>End size</source>
        <translation>Tamaño final</translation>
    </message>
    <message>
        <source>Animate size</source>
        <translation>Animar tamaño</translation>
    </message>
    <message>
        <source>Animate particle start and end size over time. Editing size then sets a key at the current frame.</source>
        <translation>Animar el tamaño inicial y final de las partículas en el tiempo. Al editar el tamaño se crea una clave en el fotograma actual.</translation>
    </message>
    <message>
        <source>Size Var:</source>
        <translation>Var. tamaño:</translation>
    </message>
    <message>
        <source>Color Var:</source>
        <translation>Var. color:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidad:</translation>
    </message>
    <message>
        <source>Start opacity</source>
        <translation>Opacidad inicial</translation>
    </message>
    <message>
        <source>End opacity</source>
        <translation>Opacidad final</translation>
    </message>
    <message>
        <source>Pick spawn position on the canvas</source>
        <translation>Elegir la posición de emisión en el lienzo</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posición:</translation>
    </message>
    <message>
        <source>Spawn Area:</source>
        <translation>Zona de emisión:</translation>
    </message>
    <message>
        <source>W</source>
        <translation>An</translation>
    </message>
    <message>
        <source>H</source>
        <translation>Al</translation>
    </message>
    <message>
        <source>Animate area</source>
        <translation>Animar zona</translation>
    </message>
    <message>
        <source>Animate the emitter&apos;s spawn width and height over time. Editing the area then sets a key at the current frame.</source>
        <translation>Animar en el tiempo el ancho y el alto de la zona de emisión. Al editar la zona se crea una clave en el fotograma actual.</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; renderizado</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Fotograma inicial</translation>
    </message>
    <message>
        <source>End frame (-1 means the emitter runs forever)</source>
        <translation>Fotograma final (-1 significa que el emisor no termina nunca)</translation>
    </message>
    <message>
        <source>Emit Rate:</source>
        <translation>Tasa de emisión:</translation>
    </message>
    <message>
        <source>Particles per frame</source>
        <translation>Partículas por fotograma</translation>
    </message>
    <message>
        <source>Burst Count:</source>
        <translation>Ráfaga inicial:</translation>
    </message>
    <message>
        <source>Particles emitted in one initial burst</source>
        <translation>Partículas emitidas en una única ráfaga inicial</translation>
    </message>
    <message>
        <source>Max Alive:</source>
        <translation>Máx. vivas:</translation>
    </message>
    <message>
        <source>Perpetual:</source>
        <translation>Perpetuo:</translation>
    </message>
    <message>
        <source>Pre-Warm:</source>
        <translation>Precalentamiento:</translation>
    </message>
    <message>
        <source>Frames simulated before the start so the effect begins already in progress</source>
        <translation>Fotogramas simulados antes del inicio para que el efecto empiece ya en marcha</translation>
    </message>
    <message>
        <source>Motion &amp;&amp; Forces</source>
        <translation>Movimiento &amp;&amp; fuerzas</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Minimum speed</source>
        <translation>Velocidad mínima</translation>
    </message>
    <message>
        <source>Maximum speed</source>
        <translation>Velocidad máxima</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Spread:</source>
        <translation>Dispersión:</translation>
    </message>
    <message>
        <source>Angular spread cone around the direction</source>
        <translation>Cono de dispersión angular alrededor de la dirección</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Vida:</translation>
    </message>
    <message>
        <source>Minimum lifetime (frames)</source>
        <translation>Vida mínima (fotogramas)</translation>
    </message>
    <message>
        <source>Maximum lifetime (frames)</source>
        <translation>Vida máxima (fotogramas)</translation>
    </message>
    <message>
        <source>Gravity:</source>
        <translation>Gravedad:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Wind:</source>
        <translation>Viento:</translation>
    </message>
    <message>
        <source>Drag:</source>
        <translation>Arrastre:</translation>
    </message>
    <message>
        <source>Air resistance: particles ease toward a steady falling speed</source>
        <translation>Resistencia del aire: las partículas tienden a una velocidad de caída constante</translation>
    </message>
    <message>
        <source>Turbulence:</source>
        <translation>Turbulencia:</translation>
    </message>
    <message>
        <source>Turb Scale:</source>
        <translation>Escala turb.:</translation>
    </message>
    <message>
        <source>Turbulence noise scale</source>
        <translation>Escala del ruido de turbulencia</translation>
    </message>
    <message>
        <source>Sway:</source>
        <translation>Balanceo:</translation>
    </message>
    <message>
        <source>Side-to-side drift in pixels, like falling snow or leaves</source>
        <translation>Deriva lateral en píxeles, como la nieve o las hojas al caer</translation>
    </message>
    <message>
        <source>Sway Speed:</source>
        <translation>Vel. balanceo:</translation>
    </message>
    <message>
        <source>Sway cycles per frame</source>
        <translation>Ciclos de balanceo por fotograma</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Profundidad:</translation>
    </message>
    <message>
        <source>Spreads particles between near and far: far ones are smaller, slower, and fainter</source>
        <translation>Reparte las partículas entre cerca y lejos: las lejanas son más pequeñas, lentas y tenues</translation>
    </message>
    <message>
        <source>Rotation &amp;&amp; Stretch</source>
        <translation>Rotación &amp;&amp; estiramiento</translation>
    </message>
    <message>
        <source>Point along direction of travel</source>
        <translation>Orientar según la dirección del movimiento</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotación:</translation>
    </message>
    <message>
        <source>Rotation Var:</source>
        <translation>Var. rotación:</translation>
    </message>
    <message>
        <source>Random starting rotation, in degrees either way</source>
        <translation>Rotación inicial aleatoria, en grados hacia cualquier lado</translation>
    </message>
    <message>
        <source>Spin:</source>
        <translation>Giro:</translation>
    </message>
    <message>
        <source>Minimum spin (degrees per frame)</source>
        <translation>Giro mínimo (grados por fotograma)</translation>
    </message>
    <message>
        <source>Maximum spin (degrees per frame)</source>
        <translation>Giro máximo (grados por fotograma)</translation>
    </message>
    <message>
        <source>Speed Stretch:</source>
        <translation>Estiram. velocidad:</translation>
    </message>
    <message>
        <source>Lengthens fast-moving particles (motion blur look)</source>
        <translation>Alarga las partículas rápidas (aspecto de desenfoque de movimiento)</translation>
    </message>
    <message>
        <source>Over Life</source>
        <translation>Durante la vida</translation>
    </message>
    <message>
        <source>How the value moves from its start to its end over each particle&apos;s life</source>
        <translation>Cómo pasa el valor de su inicio a su fin durante la vida de cada partícula</translation>
    </message>
    <message>
        <source>Stretch:</source>
        <translation>Estiramiento:</translation>
    </message>
    <message>
        <source>Start width multiplier</source>
        <translation>Multiplicador de ancho inicial</translation>
    </message>
    <message>
        <source>End width multiplier</source>
        <translation>Multiplicador de ancho final</translation>
    </message>
    <message>
        <source>Stretch Curve:</source>
        <translation>Curva de estiramiento:</translation>
    </message>
    <message>
        <source>Ground &amp;&amp; Splashes</source>
        <translation>Suelo &amp;&amp; salpicaduras</translation>
    </message>
    <message>
        <source>Stop particles at a ground line</source>
        <translation>Detener las partículas en una línea de suelo</translation>
    </message>
    <message>
        <source>Ground Y:</source>
        <translation>Suelo Y:</translation>
    </message>
    <message>
        <source>-1 is the top of the scene, 1 the bottom</source>
        <translation>-1 es la parte superior de la escena, 1 la inferior</translation>
    </message>
    <message>
        <source>Splashes:</source>
        <translation>Salpicaduras:</translation>
    </message>
    <message>
        <source>Droplets thrown up where each particle lands</source>
        <translation>Gotitas que saltan donde cae cada partícula</translation>
    </message>
    <message>
        <source>Splash Size:</source>
        <translation>Tamaño salpic.:</translation>
    </message>
    <message>
        <source>Cartoon Merge</source>
        <translation>Fusión cartoon</translation>
    </message>
    <message>
        <source>Merge into one shape with outline</source>
        <translation>Fundir en una forma con contorno</translation>
    </message>
    <message>
        <source>Overlapping particles fuse into a solid, outlined blob: cartoon smoke and clouds</source>
        <translation>Las partículas que se solapan se funden en una masa sólida con contorno: humo y nubes de dibujos animados</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Umbral:</translation>
    </message>
    <message>
        <source>Lower values make fatter, more joined shapes</source>
        <translation>Los valores bajos dan formas más gruesas y más unidas</translation>
    </message>
    <message>
        <source>Edge Softness:</source>
        <translation>Suavidad del borde:</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contorno:</translation>
    </message>
    <message>
        <source>Outline width in pixels</source>
        <translation>Grosor del contorno en píxeles</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Color del contorno:</translation>
    </message>
    <message>
        <source>Shade:</source>
        <translation>Sombreado:</translation>
    </message>
    <message>
        <source>Darkens the side away from the light for a cel-shaded look</source>
        <translation>Oscurece el lado opuesto a la luz para un aspecto cel-shading</translation>
    </message>
    <message>
        <source>Shade Offset:</source>
        <translation>Desfase sombreado:</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteCombo</name>
    <message>
        <source>%1 (in project)</source>
        <translation>%1 (en el proyecto)</translation>
    </message>
    <message>
        <source>(Missing sprite)</source>
        <translation>(Falta el sprite)</translation>
    </message>
    <message>
        <source>Import Image...</source>
        <translation>Importar imagen...</translation>
    </message>
    <message>
        <source>Delete From My Sprites...</source>
        <translation>Eliminar de Mis sprites...</translation>
    </message>
    <message>
        <source>Save To My Sprites</source>
        <translation>Guardar en Mis sprites</translation>
    </message>
    <message>
        <source>Delete Sprite</source>
        <translation>Eliminar sprite</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your sprites? Effects using it in other projects keep their embedded copy once those projects are saved.</source>
        <translation>¿Eliminar «%1» de sus sprites? Los efectos que lo usan en otros proyectos conservan su copia incrustada una vez guardados esos proyectos.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted from My Sprites: its file could not be removed.</source>
        <translation>No se pudo eliminar «%1» de Mis sprites: no se pudo quitar su archivo.</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>No se pudo guardar el sprite en Mis sprites.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteImportDialog</name>
    <message>
        <source>Import Particle Sprite</source>
        <translation>Importar sprite de partícula</translation>
    </message>
    <message>
        <source>Choose Image...</source>
        <translation>Elegir imagen...</translation>
    </message>
    <message>
        <source>No image selected</source>
        <translation>Ninguna imagen seleccionada</translation>
    </message>
    <message>
        <source>PNG with transparency works best</source>
        <translation>Un PNG con transparencia da los mejores resultados</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Columns and rows when the image is a sheet of several sprites</source>
        <translation>Columnas y filas cuando la imagen es una hoja con varios sprites</translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation>Cuadrícula:</translation>
    </message>
    <message>
        <source>How many cells of the grid are used (for sheets with empty cells at the end)</source>
        <translation>Cuántas celdas de la cuadrícula se usan (para hojas con celdas vacías al final)</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Frames are an animation (flipbook)</source>
        <translation>Los fotogramas forman una animación (flipbook)</translation>
    </message>
    <message>
        <source>Off: each particle picks a random frame. On: frames play in order.</source>
        <translation>Desactivado: cada partícula elige un fotograma al azar. Activado: los fotogramas se reproducen en orden.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Choose Sprite Image</source>
        <translation>Elegir la imagen del sprite</translation>
    </message>
    <message>
        <source>Images (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Imágenes (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>That image could not be opened.</source>
        <translation>No se pudo abrir esa imagen.</translation>
    </message>
    <message>
        <source>My Sprite</source>
        <translation>Mi sprite</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>No se pudo guardar el sprite en Mis sprites.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSprites</name>
    <message>
        <source>The sprite set has no picture.</source>
        <translation>El conjunto de sprites no tiene imagen.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>The sprite set is not loaded.</source>
        <translation>El conjunto de sprites no está cargado.</translation>
    </message>
</context>
<context>
    <name>PhysicsExplosionWidget</name>
    <message>
        <source>Remove explosion</source>
        <translation>Quitar explosión</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Blast position on the scene</source>
        <translation>Posición de la explosión en la escena</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potencia</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Full-strength blast radius relative to scene size.</source>
        <translation>Radio de la explosión a plena potencia, relativo al tamaño de la escena.</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>Soft falloff distance beyond the radius.</source>
        <translation>Distancia de atenuación suave más allá del radio.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Fotograma</translation>
    </message>
    <message>
        <source>Timeline frame when the explosion triggers</source>
        <translation>Fotograma de la línea de tiempo en el que se dispara la explosión</translation>
    </message>
    <message>
        <source>Explosion %1</source>
        <translation>Explosión %1</translation>
    </message>
</context>
<context>
    <name>PhysicsPreviewDialog</name>
    <message>
        <source>Physics Preview</source>
        <translation>Vista previa de física</translation>
    </message>
    <message>
        <source>Preview bakes simulated frames into a temporary timeline state.
Apply keeps it; Cancel restores the original scene.</source>
        <translation>La vista previa fija los fotogramas simulados en un estado temporal de la línea de tiempo.
Aplicar lo conserva; Cancelar restaura la escena original.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Primer fotograma</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Último fotograma</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Reproducir/pausa</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Simulating physics frames…</source>
        <translation>Simulando fotogramas de física…</translation>
    </message>
    <message>
        <source>The preview stopped before its end.</source>
        <translation>La vista previa se detuvo antes de terminar.</translation>
    </message>
</context>
<context>
    <name>PixelateFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Pixelar</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Tamaño del bloque</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alfa nítido</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Cada bloque es totalmente opaco u oculto: ningún píxel semitransparente.</translation>
    </message>
</context>
<context>
    <name>PixelateSceneFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Pixelar</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Tamaño del bloque</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alfa nítido</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Cada bloque es totalmente opaco u oculto: ningún píxel semitransparente.</translation>
    </message>
</context>
<context>
    <name>ProjectSave</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 es una carpeta.</translation>
    </message>
    <message>
        <source>No temporary file can be created in the folder %1 (%2).</source>
        <translation>No se puede crear ningún archivo temporal en la carpeta %1 (%2).</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1 (%2).</source>
        <translation>No se pudo escribir el archivo en la carpeta %1 (%2).</translation>
    </message>
    <message>
        <source>The file could not replace %1 (%2).</source>
        <translation>El archivo no pudo sustituir a %1 (%2).</translation>
    </message>
    <message>
        <source>The stop-motion and motion-path sections could not be written.</source>
        <translation>No se pudieron escribir las secciones de stop motion y de trayectorias.</translation>
    </message>
    <message>
        <source>The scene document could not be written.</source>
        <translation>No se pudo escribir el documento de la escena.</translation>
    </message>
    <message>
        <source>The scene is too large to be saved: its document of %1 MB is more than a project file can hold.</source>
        <translation>La escena es demasiado grande para guardarse: su documento de %1 MB supera lo que admite un archivo de proyecto.</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Ancestor</source>
        <translation>Antecesor</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Eligiendo…</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Move the figure on the stage to test these settings. Does not change keys. Escape turns it off.</source>
        <translation>Mueva la figura en el escenario para probar estos ajustes. No cambia las claves. Escape lo desactiva.</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Mirada</translation>
    </message>
    <message>
        <source>Index: Next</source>
        <translation>Índice: siguiente</translation>
    </message>
    <message>
        <source>Index: %1</source>
        <translation>Índice: %1</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message numerus="yes">
        <source>%n more…</source>
        <translation>
            <numerusform>%n más…</numerusform>
            <numerusform>%n más…</numerusform>
        </translation>
    </message>
    <message>
        <source>Morphs</source>
        <translation>Morphs</translation>
    </message>
    <message>
        <source>Thickness: </source>
        <translation>Grosor: </translation>
    </message>
    <message>
        <source>Opacity: </source>
        <translation>Opacidad: </translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Escala:</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Adjust Handles</source>
        <translation>Ajustar tiradores</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>Voltear V</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>Voltear H</translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Color: </translation>
    </message>
    <message>
        <source>Open the figure color popup.</source>
        <translation>Abrir el selector de color de la figura.</translation>
    </message>
    <message>
        <source>Figure color</source>
        <translation>Color de la figura</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Choose Image</source>
        <translation>Elegir imagen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Open the scene background color popup.</source>
        <translation>Abrir el selector de color de fondo de la escena.</translation>
    </message>
    <message>
        <source>Scene color</source>
        <translation>Color de la escena</translation>
    </message>
    <message>
        <source>Segment Color</source>
        <translation>Color del segmento</translation>
    </message>
    <message>
        <source>Change Sement Color (E)</source>
        <translation>Cambiar el color del segmento (E)</translation>
    </message>
    <message>
        <source>Open the segment color popup.</source>
        <translation>Abrir el selector de color del segmento.</translation>
    </message>
    <message>
        <source>Segment color</source>
        <translation>Color del segmento</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>Set Gradient Color (Shift+E)</source>
        <translation>Definir color del degradado (Mayúsculas+E)</translation>
    </message>
    <message>
        <source>Open the polyfill color popup.</source>
        <translation>Abrir el selector de color del relleno poligonal.</translation>
    </message>
    <message>
        <source>Polyfill color</source>
        <translation>Color del relleno poligonal</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Tweening</source>
        <translation>Interpolación</translation>
    </message>
    <message>
        <source>Add Frames: </source>
        <translation>Intercalar: </translation>
    </message>
    <message>
        <source>Interpolation: </source>
        <translation>Interpolación: </translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Con relleno</translation>
    </message>
    <message>
        <source>Filled (P)</source>
        <translation>Con relleno (P)</translation>
    </message>
    <message>
        <source>Fill Color: </source>
        <translation>Color de relleno: </translation>
    </message>
    <message>
        <source>Open the fill color popup.</source>
        <translation>Abrir el selector de color de relleno.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Color de relleno</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Close stroke along the ink ribbon</source>
        <translation>Cerrar el trazo a lo largo de la cinta de tinta</translation>
    </message>
    <message>
        <source>Stroke corner join style</source>
        <translation>Estilo de unión de las esquinas del trazo</translation>
    </message>
    <message>
        <source>Stroke corner join</source>
        <translation>Unión de esquinas</translation>
    </message>
    <message>
        <source>Round, square, or flat line end cap</source>
        <translation>Extremo de línea redondo, cuadrado o plano</translation>
    </message>
    <message>
        <source>Segment end cap</source>
        <translation>Extremo del segmento</translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Índice: </translation>
    </message>
    <message>
        <source>0 is Next. 1 is the first frame. Q and W still step through frames.</source>
        <translation>0 es Siguiente. 1 es el primer fotograma. Q y W siguen recorriendo los fotogramas.</translation>
    </message>
    <message>
        <source>Blend frames</source>
        <translation>Fundir fotogramas</translation>
    </message>
    <message>
        <source>Deform between this clip&apos;s pinned frames using the key&apos;s tween. Hold tweens stay on the first frame.</source>
        <translation>Deformar entre los fotogramas fijados de este clip con la interpolación de la clave. Las interpolaciones mantenidas se quedan en el primer fotograma.</translation>
    </message>
    <message>
        <source>Line bend style</source>
        <translation>Estilo de curvatura de la línea</translation>
    </message>
    <message>
        <source>Draw Order: </source>
        <translation>Orden de dibujo: </translation>
    </message>
    <message>
        <source>Pose</source>
        <translation>Pose</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Estático</translation>
    </message>
    <message>
        <source>Set Segment Static (O)</source>
        <translation>Hacer estático el segmento (O)</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Inteligente</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Ancla</translation>
    </message>
    <message>
        <source>Set Segment as IK Anchor (Alt + A)</source>
        <translation>Definir el segmento como ancla de IK (Alt + A)</translation>
    </message>
    <message>
        <source>Fixed Angle</source>
        <translation>Ángulo fijo</translation>
    </message>
    <message>
        <source>Keep angle during IK</source>
        <translation>Mantener el ángulo durante la IK</translation>
    </message>
    <message>
        <source>Don&apos;t Rotate Children</source>
        <translation>No girar los hijos</translation>
    </message>
    <message>
        <source>Children keep their orientation</source>
        <translation>Los hijos conservan su orientación</translation>
    </message>
    <message>
        <source>Look target</source>
        <translation>Objetivo de la mirada</translation>
    </message>
    <message>
        <source>This helper moves when the clip&apos;s look pad is dragged. Put it on the zero-thickness bone that parents the pupil.</source>
        <translation>Este auxiliar se mueve al arrastrar el panel de mirada del clip. Póngalo en el hueso de grosor cero que es padre de la pupila.</translation>
    </message>
    <message>
        <source>Deform</source>
        <translation>Deformar</translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Inicio: </translation>
    </message>
    <message>
        <source>Middle: </source>
        <translation>Centro: </translation>
    </message>
    <message>
        <source>End: </source>
        <translation>Fin: </translation>
    </message>
    <message>
        <source>Squash and Stretch</source>
        <translation>Compresión y estiramiento</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Elástico</translation>
    </message>
    <message>
        <source>Rubber Bend: </source>
        <translation>Curvatura elástica: </translation>
    </message>
    <message>
        <source>Clipping</source>
        <translation>Recorte</translation>
    </message>
    <message>
        <source>Clip to Segment</source>
        <translation>Recortar según segmento</translation>
    </message>
    <message>
        <source>Clip this segment to a another. Ancestor uses the nearest Clip Region. A chosen segment uses that shape, including a sibling.</source>
        <translation>Recortar este segmento según otro. Antecesor usa la región de recorte más cercana. Un segmento elegido usa su forma, aunque sea un hermano.</translation>
    </message>
    <message>
        <source>Ancestor follows the nearest Clip Region up the chain. Choose a segment to clip to that shape instead.</source>
        <translation>Antecesor sigue la región de recorte más cercana subiendo por la cadena. Elija un segmento para recortar según su forma.</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Haga clic en un segmento de la figura.</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Objetivo:</translation>
    </message>
    <message>
        <source>Draw Over</source>
        <translation>Dibujar encima</translation>
    </message>
    <message>
        <source>Paint over this clip&apos;s clipped children</source>
        <translation>Pintar encima de los hijos recortados de este clip</translation>
    </message>
    <message>
        <source>Ignore Fill Only</source>
        <translation>Ignorar Solo relleno</translation>
    </message>
    <message>
        <source>Draw over this clip region&apos;s outline. Fill only keeps that outline on top of other clipped segments.</source>
        <translation>Dibujar encima del contorno de esta región de recorte. Solo relleno mantiene ese contorno sobre los demás segmentos recortados.</translation>
    </message>
    <message>
        <source>Clip Region</source>
        <translation>Región de recorte</translation>
    </message>
    <message>
        <source>Use this segment&apos;s geometry to clip descendants that have &apos;Clip to Parent&apos; enabled</source>
        <translation>Usar la geometría de este segmento para recortar los descendientes que tengan activado «Recortar según el padre»</translation>
    </message>
    <message>
        <source>Mask only</source>
        <translation>Solo máscara</translation>
    </message>
    <message>
        <source>Keep this Clip Region as a window and don&apos;t draw it</source>
        <translation>Mantener esta región de recorte como ventana y no dibujarla</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Fill only</source>
        <translation>Solo relleno</translation>
    </message>
    <message>
        <source>Clip mask mode</source>
        <translation>Modo de máscara de recorte</translation>
    </message>
    <message>
        <source>Full: clip to fill and outline (children may cover the outline).</source>
        <translation>Completo: recortar según el relleno y el contorno (los hijos pueden tapar el contorno).</translation>
    </message>
    <message>
        <source>Fill only: clip to the fill interior and keep the outline on top of clipped children.</source>
        <translation>Solo relleno: recortar según el interior del relleno y mantener el contorno encima de los hijos recortados.</translation>
    </message>
    <message>
        <source>Clip Mask:</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dinámica</translation>
    </message>
    <message>
        <source>Secondary motion from the rest of the figure. Enable on each bone in a ponytail, tail, or grass chain.</source>
        <translation>Movimiento secundario a partir del resto de la figura. Actívelo en cada hueso de una coleta, una cola o una cadena de hierba.</translation>
    </message>
    <message>
        <source>How planted the bone is. Higher stays with the pose; lower flops more.</source>
        <translation>Lo anclado que está el hueso. Más alto, sigue la pose; más bajo, se bambolea más.</translation>
    </message>
    <message>
        <source>How strongly it pulls back to the posed angle.</source>
        <translation>Con qué fuerza vuelve al ángulo de la pose.</translation>
    </message>
    <message>
        <source>Weight: </source>
        <translation>Peso: </translation>
    </message>
    <message>
        <source>Tension: </source>
        <translation>Tensión: </translation>
    </message>
    <message>
        <source>Damping: </source>
        <translation>Amortiguación: </translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Vista previa en directo</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Open the polyfill outline color popup.</source>
        <translation>Abrir el selector de color del contorno del relleno poligonal.</translation>
    </message>
    <message>
        <source>Polyfill outline color</source>
        <translation>Color del contorno del relleno poligonal</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Grosor: </translation>
    </message>
    <message>
        <source>Open the outline color popup.</source>
        <translation>Abrir el selector de color del contorno.</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Color del contorno</translation>
    </message>
    <message>
        <source>Sketch and Boil</source>
        <translation>Boceto y vibrado</translation>
    </message>
    <message>
        <source>Boil</source>
        <translation>Vibrado</translation>
    </message>
    <message>
        <source>Boil pose hold frame count</source>
        <translation>Número de fotogramas que se mantiene cada pose del vibrado</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>Mantener:</translation>
    </message>
    <message>
        <source>Amount: </source>
        <translation>Cantidad: </translation>
    </message>
    <message>
        <source>Open the Morphs panel</source>
        <translation>Abrir el panel de morphs</translation>
    </message>
    <message>
        <source>Point the pupil. The pad matches the eye. Up looks up.</source>
        <translation>Orientar la pupila. El panel corresponde al ojo. Hacia arriba, mira arriba.</translation>
    </message>
    <message>
        <source>Open the Morphs panel to reach the rest</source>
        <translation>Abrir el panel de morphs para llegar al resto</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Ángulo:</translation>
    </message>
    <message>
        <source>Set selected figure X position</source>
        <translation>Definir la posición X de la figura seleccionada</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>Posición X</translation>
    </message>
    <message>
        <source>Set selected figure Y position</source>
        <translation>Definir la posición Y de la figura seleccionada</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Posición Y</translation>
    </message>
    <message>
        <source>Set selected segment length</source>
        <translation>Definir la longitud del segmento seleccionado</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Set selected segment angle</source>
        <translation>Definir el ángulo del segmento seleccionado</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Panel de morphs</translation>
    </message>
    <message>
        <source>Shapes this drawing can blend into — the poses rigging can&apos;t reach</source>
        <translation>Formas hacia las que puede fundirse este dibujo: las poses que el rig no alcanza</translation>
    </message>
    <message>
        <source>Show scene context</source>
        <translation>Mostrar el contexto de la escena</translation>
    </message>
    <message>
        <source>Dim parent scene while editing clip</source>
        <translation>Atenuar la escena padre mientras se edita el clip</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidad:</translation>
    </message>
    <message>
        <source>Scene context opacity</source>
        <translation>Opacidad del contexto de la escena</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Física</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Panel Propiedades</translation>
    </message>
    <message>
        <source>Property editors for the current frame, figure, segment, text, and effects.</source>
        <translation>Editores de propiedades del fotograma, la figura, el segmento, el texto y los efectos actuales.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Viento</translation>
    </message>
    <message>
        <source>Scene, layer, or wind</source>
        <translation>Escena, capa o viento</translation>
    </message>
    <message>
        <source>Stack blend:</source>
        <translation>Fusión de pila:</translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Trazo: </translation>
    </message>
    <message>
        <source>In Place</source>
        <translation>En el sitio</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>In place or insert physics frames</source>
        <translation>Fotogramas de física en el sitio o insertados</translation>
    </message>
    <message>
        <source>Physics mode</source>
        <translation>Modo de física</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Run physics preview</source>
        <translation>Ejecutar la vista previa de física</translation>
    </message>
    <message>
        <source>Live physics</source>
        <translation>Física en directo</translation>
    </message>
    <message>
        <source>Live physics overlay on timeline</source>
        <translation>Superposición de la física en directo en la línea de tiempo</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Fijar la física en directo o la inserción de vista previa</translation>
    </message>
    <message>
        <source>Entire scene</source>
        <translation>Toda la escena</translation>
    </message>
    <message>
        <source>Simulate entire scene timeline</source>
        <translation>Simular toda la línea de tiempo de la escena</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Collide with world bounds</source>
        <translation>Colisionar con los límites del mundo</translation>
    </message>
    <message>
        <source>Collide with canvas bounds</source>
        <translation>Colisionar con los límites del lienzo</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Gravedad</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Gravity direction in degrees (90 = down).</source>
        <translation>Dirección de la gravedad en grados (90 = hacia abajo).</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Scene gravity strength (1 = default)</source>
        <translation>Intensidad de la gravedad de la escena (1 = predeterminada)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Enable physics for this figure</source>
        <translation>Activar la física para esta figura</translation>
    </message>
    <message>
        <source>Body type:</source>
        <translation>Cuerpo:</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinámico</translation>
    </message>
    <message>
        <source>Kinematic</source>
        <translation>Cinemático</translation>
    </message>
    <message>
        <source>Bounce</source>
        <translation>Rebote</translation>
    </message>
    <message>
        <source>Bounciness (restitution). Increase this to get higher rebounds.</source>
        <translation>Elasticidad (restitución). Auméntela para obtener rebotes más altos.</translation>
    </message>
    <message>
        <source>Main bounce control.</source>
        <translation>Control principal del rebote.</translation>
    </message>
    <message>
        <source>Friction</source>
        <translation>Fricción</translation>
    </message>
    <message>
        <source>Surface friction, 0–1.</source>
        <translation>Fricción de la superficie, 0–1.</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Figure density (affects mass)</source>
        <translation>Densidad de la figura (afecta a la masa)</translation>
    </message>
    <message>
        <source>Ragdoll</source>
        <translation>Ragdoll</translation>
    </message>
    <message>
        <source>Ragdoll amount (divided figure with joints), 0–100.</source>
        <translation>Grado de ragdoll (figura dividida con articulaciones), 0–100.</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Adjust collision bounds padding</source>
        <translation>Ajustar el margen de los límites de colisión</translation>
    </message>
    <message>
        <source>Air Drag</source>
        <translation>Roce aire</translation>
    </message>
    <message>
        <source>Linear damping (air resistance).</source>
        <translation>Amortiguación lineal (resistencia del aire).</translation>
    </message>
    <message>
        <source>Spin Drag</source>
        <translation>Roce giro</translation>
    </message>
    <message>
        <source>Angular damping (spin resistance).</source>
        <translation>Amortiguación angular (resistencia al giro).</translation>
    </message>
    <message>
        <source>Figure gravity scale (0 = none)</source>
        <translation>Escala de gravedad de la figura (0 = ninguna)</translation>
    </message>
    <message>
        <source>Lock rotation</source>
        <translation>Bloquear rotación</translation>
    </message>
    <message>
        <source>Pinned (hinged at origin)</source>
        <translation>Fijado (articulado en el origen)</translation>
    </message>
    <message>
        <source>Sleep until touched</source>
        <translation>Dormir hasta que lo toquen</translation>
    </message>
    <message>
        <source>Allow figure to sleep at rest</source>
        <translation>Permitir que la figura se duerma en reposo</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Motor speed in degrees per second.</source>
        <translation>Velocidad del motor en grados por segundo.</translation>
    </message>
    <message>
        <source>Torque</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Initial State</source>
        <translation>Estado inicial</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Velocidad X</translation>
    </message>
    <message>
        <source>Starting horizontal speed in pixels per second.</source>
        <translation>Velocidad horizontal inicial en píxeles por segundo.</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Velocidad Y</translation>
    </message>
    <message>
        <source>Starting vertical speed in pixels per second.</source>
        <translation>Velocidad vertical inicial en píxeles por segundo.</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Starting spin in degrees per second.</source>
        <translation>Giro inicial en grados por segundo.</translation>
    </message>
    <message>
        <source>Explosions</source>
        <translation>Explosiones</translation>
    </message>
    <message>
        <source>Add explosion</source>
        <translation>Añadir explosión</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activada</translation>
    </message>
    <message>
        <source>Factor: </source>
        <translation>Factor: </translation>
    </message>
    <message>
        <source>This particle system was created at frame %1. Removing it now deletes the entire system, not just its effect at the current frame.

To stop new particles from spawning here without deleting the system, set its &quot;End Frame&quot; property instead.

Remove the entire particle system anyway?</source>
        <translation>Este sistema de partículas se creó en el fotograma %1. Si lo quita ahora se elimina todo el sistema, no solo su efecto en el fotograma actual.

Para que dejen de aparecer partículas nuevas aquí sin eliminar el sistema, defina en su lugar su propiedad «Fotograma final».

¿Quitar de todos modos todo el sistema de partículas?</translation>
    </message>
    <message>
        <source>Remove Particle System</source>
        <translation>Quitar sistema de partículas</translation>
    </message>
    <message>
        <source>Wind Dynamics</source>
        <translation>Dinámica del viento</translation>
    </message>
    <message>
        <source>Scene wind for bones with Dynamics enabled. Does not affect rigid-body physics.</source>
        <translation>Viento de la escena para los huesos con Dinámica activada. No afecta a la física de cuerpos rígidos.</translation>
    </message>
    <message>
        <source>Base wind direction (0 = right, 90 = down). Turbulence wanders around this.</source>
        <translation>Dirección base del viento (0 = derecha, 90 = abajo). La turbulencia varía en torno a ella.</translation>
    </message>
    <message>
        <source>How hard the wind blows. Dynamic bones lean into this; 0 is off.</source>
        <translation>Fuerza con la que sopla el viento. Los huesos dinámicos se inclinan con él; 0 lo desactiva.</translation>
    </message>
    <message>
        <source>Turbulence</source>
        <translation>Turbulencia</translation>
    </message>
    <message>
        <source>How much the wind gusts and wanders around the set direction.</source>
        <translation>Cuánto sopla a rachas el viento y cuánto varía en torno a la dirección definida.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Custom Label</source>
        <translation>Etiqueta personalizada</translation>
    </message>
    <message>
        <source>No sound selected</source>
        <translation>Ningún sonido seleccionado</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Timbre</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Realim.</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mezcla</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverberación</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Decay</source>
        <translation>Caída</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Paneo</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Beneath</source>
        <translation>Debajo</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Encima</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Seleccionar color</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical Flipped</source>
        <translation>Vertical invertido</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Flipped</source>
        <translation>Horizontal invertido</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Radial Flipped</source>
        <translation>Radial invertido</translation>
    </message>
    <message>
        <source>Bake writes what live physics shows: switch on Live physics first</source>
        <translation>Fijar escribe lo que muestra la física en directo: active primero Física en directo</translation>
    </message>
</context>
<context>
    <name>PsdFrameGroupDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Import drawings</source>
        <translation>Importar dibujos</translation>
    </message>
    <message>
        <source>A set of drawings can become frames of one clip, so a mouth or an eye can change shape without jumping.</source>
        <translation>Un conjunto de dibujos puede convertirse en fotogramas de un mismo clip, para que una boca o un ojo cambie de forma sin saltos.</translation>
    </message>
    <message>
        <source>1 drawing</source>
        <translation>1 dibujo</translation>
    </message>
    <message>
        <source>%1 drawings</source>
        <translation>%1 dibujos</translation>
    </message>
    <message>
        <source>%1, folder is hidden</source>
        <translation>%1, la carpeta está oculta</translation>
    </message>
    <message>
        <source>As frames</source>
        <translation>Como fotogramas</translation>
    </message>
    <message>
        <source>As parts</source>
        <translation>Como partes</translation>
    </message>
    <message>
        <source>Also in this file</source>
        <translation>También en este archivo</translation>
    </message>
    <message>
        <source>These have nothing to decide. Each one comes in as its own clip.</source>
        <translation>Aquí no hay nada que decidir. Cada uno entra como su propio clip.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>One clip, in this order. Drag to reorder.</source>
        <translation>Un solo clip, en este orden. Arrastre para reordenar.</translation>
    </message>
    <message>
        <source>Each visible drawing becomes its own clip.</source>
        <translation>Cada dibujo visible se convierte en su propio clip.</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Oculto</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Excluido</translation>
    </message>
    <message>
        <source>%1 (%2 frames)</source>
        <translation>%1 (%2 fotogramas)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1. 1 other drawing stays separate.</source>
        <translation>%1. Otro dibujo queda aparte.</translation>
    </message>
    <message>
        <source>%1. %2 other drawings stay separate.</source>
        <translation>%1. Otros %2 dibujos quedan aparte.</translation>
    </message>
    <message>
        <source>Nothing visible will be imported. Hidden drawings stay out unless their folder is set to frames.</source>
        <translation>No se importará nada visible. Los dibujos ocultos quedan fuera salvo que su carpeta esté configurada como fotogramas.</translation>
    </message>
    <message>
        <source>The drawing comes in as its own clip.</source>
        <translation>El dibujo entra como su propio clip.</translation>
    </message>
    <message>
        <source>All %1 drawings come in as their own clips.</source>
        <translation>Los %1 dibujos entran cada uno como su propio clip.</translation>
    </message>
</context>
<context>
    <name>PsdImport</name>
    <message>
        <source>The Photoshop file could not be opened.</source>
        <translation>No se pudo abrir el archivo de Photoshop.</translation>
    </message>
    <message>
        <source>The Photoshop file could not be read.</source>
        <translation>No se pudo leer el archivo de Photoshop.</translation>
    </message>
    <message>
        <source>This Photoshop file uses a color mode Vellumkin cannot import.
Supported modes are RGB and grayscale, at 8, 16, or 32 bits.</source>
        <translation>Este archivo de Photoshop usa un modo de color que Vellumkin no puede importar.
Los modos admitidos son RGB y escala de grises, a 8, 16 o 32 bits.</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Este archivo de Photoshop no tiene capas de imagen visibles que importar.</translation>
    </message>
    <message>
        <source>The Photoshop file is damaged: none of its layers could be read.</source>
        <translation>El archivo de Photoshop está dañado: no se pudo leer ninguna de sus capas.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Añadir fotogramas vacíos</translation>
    </message>
    <message>
        <source>Brush %1</source>
        <translation>Pincel %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>lime</source>
        <translation>lima</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>verde azulado</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cian</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>morado</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Light gray</source>
        <translation>Gris claro</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Dark gray</source>
        <translation>Gris oscuro</translation>
    </message>
    <message>
        <source>Near black</source>
        <translation>Casi negro</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>marrón</translation>
    </message>
    <message>
        <source>light %1</source>
        <translation>%1 claro</translation>
    </message>
    <message>
        <source>dark %1</source>
        <translation>%1 oscuro</translation>
    </message>
    <message>
        <source>%1 gradient</source>
        <translation>%1 (degradado)</translation>
    </message>
    <message>
        <source>This will affect any segments that use this image id across all frames.
Do you want to continue?</source>
        <translation>Esto afectará a todos los segmentos que usen este identificador de imagen en todos los fotogramas.
¿Desea continuar?</translation>
    </message>
    <message>
        <source>These files could not be added as pictures:
%1</source>
        <translation>No se pudieron añadir estos archivos como imágenes:
%1</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>No se eligió ningún archivo.</translation>
    </message>
    <message>
        <source>This action has no motion to place.</source>
        <translation>Esta acción no tiene movimiento que colocar.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before placing an action.</source>
        <translation>Detenga la grabación de la línea de tiempo antes de colocar una acción.</translation>
    </message>
    <message>
        <source>Stop playback before placing an action.</source>
        <translation>Detenga la reproducción antes de colocar una acción.</translation>
    </message>
    <message>
        <source>There is no layer to draw on.</source>
        <translation>No hay ninguna capa en la que dibujar.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Esta capa está bloqueada.</translation>
    </message>
    <message>
        <source>The playhead has no frame to draw on.</source>
        <translation>El cabezal de reproducción no tiene ningún fotograma en el que dibujar.</translation>
    </message>
    <message>
        <source>Save action</source>
        <translation>Guardar acción</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Nombre de la acción</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Cuerpo entero</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Parte superior del cuerpo</translation>
    </message>
    <message>
        <source>Upper body keeps the head, torso, and arms. The legs and the figure&apos;s travel are left unchanged.</source>
        <translation>Parte superior del cuerpo conserva la cabeza, el torso y los brazos. Las piernas y el desplazamiento de la figura no cambian.</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Cámara %1</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Stop is before the current frame.</source>
        <translation>La parada está antes del fotograma actual.</translation>
    </message>
    <message>
        <source>Joining permanently merges these two figures into one and renumbers segment IDs. Figure effects on the merged figure move onto the surviving figure. If either figure is tweened on other keyframes, the tween may no longer line up afterward.</source>
        <translation>Unir fusiona definitivamente estas dos figuras en una y renumera los identificadores de los segmentos. Los efectos de la figura fusionada pasan a la figura que se conserva. Si alguna de las figuras está interpolada en otros fotogramas clave, puede que la interpolación deje de coincidir.</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>¿Continuar?</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Unir figuras</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Capa 1</translation>
    </message>
    <message>
        <source>Updating Thumbnails</source>
        <translation>Actualizando miniaturas</translation>
    </message>
    <message>
        <source>Can&apos;t Edit on a Tween Frame</source>
        <translation>No se puede editar en un fotograma interpolado</translation>
    </message>
    <message>
        <source>This action isn&apos;t available while the playhead is on a tween frame.
Navigate to a keyframe to make changes.</source>
        <translation>Esta acción no está disponible mientras el cabezal de reproducción está en un fotograma interpolado.
Vaya a un fotograma clave para hacer cambios.</translation>
    </message>
    <message>
        <source>Select an image or clip segment to use the Bone tool.</source>
        <translation>Seleccione un segmento de imagen o de clip para usar la herramienta Hueso.</translation>
    </message>
    <message>
        <source>Bone Tool</source>
        <translation>Herramienta Hueso</translation>
    </message>
    <message>
        <source>Select an image or clip segment before using the Bone tool.</source>
        <translation>Seleccione un segmento de imagen o de clip antes de usar la herramienta Hueso.</translation>
    </message>
    <message>
        <source>Can&apos;t Add or Erase Strokes on a Morph</source>
        <translation>No se pueden añadir ni borrar trazos en un morph</translation>
    </message>
    <message>
        <source>A morph is a reshape of the drawing that&apos;s already there, so adding or erasing strokes isn&apos;t available while a slider is off rest.

Return every morph to 0 to edit the drawing, or %1 a stroke with Draw or Blob to replace it.</source>
        <translation>Un morph es una deformación del dibujo que ya existe, así que no se pueden añadir ni borrar trazos mientras un deslizador no esté en reposo.

Devuelva todos los morphs a 0 para editar el dibujo, o haga %1 en un trazo con Dibujo o Gota para sustituirlo.</translation>
    </message>
    <message>
        <source>Ctrl-click</source>
        <translation>Control+clic</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Este clip está bloqueado.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Cambiar raíz</translation>
    </message>
    <message>
        <source>Add a clip before drawing or creating segments.</source>
        <translation>Añada un clip antes de dibujar o crear segmentos.</translation>
    </message>
    <message>
        <source>A library item name can&apos;t be empty or contain &quot;/&quot; or &quot;..&quot;.</source>
        <translation>El nombre de un elemento de biblioteca no puede estar vacío ni contener «/» o «..».</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>La biblioteca no está disponible.</translation>
    </message>
    <message>
        <source>The image file is incomplete.</source>
        <translation>El archivo de imagen está incompleto.</translation>
    </message>
    <message>
        <source>The file is not a readable image (%1).</source>
        <translation>El archivo no es una imagen legible (%1).</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be opened: %2</source>
        <translation>No se puede abrir el archivo de imagen «%1»: %2</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be read.</source>
        <translation>No se puede leer el archivo de imagen «%1».</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; does not exist.</source>
        <translation>El archivo de imagen «%1» no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>«%1» no es un archivo normal.</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; is too large.</source>
        <translation>El archivo de imagen «%1» es demasiado grande.</translation>
    </message>
    <message>
        <source>The linked image file &quot;%1&quot; is missing.</source>
        <translation>Falta el archivo de imagen vinculado «%1».</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Entrada suave</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Salida suave</translation>
    </message>
    <message>
        <source>Ease In and Out</source>
        <translation>Entrada y salida suaves</translation>
    </message>
    <message>
        <source>Fast Ease In</source>
        <translation>Entrada suave rápida</translation>
    </message>
    <message>
        <source>Fast Ease Out</source>
        <translation>Salida suave rápida</translation>
    </message>
    <message>
        <source>Fast Ease In and Out</source>
        <translation>Entrada y salida suaves rápidas</translation>
    </message>
    <message>
        <source>Bounce Out</source>
        <translation>Rebote al salir</translation>
    </message>
    <message>
        <source>Back Out</source>
        <translation>Exceso al salir</translation>
    </message>
    <message>
        <source>Back In</source>
        <translation>Retroceso al entrar</translation>
    </message>
    <message>
        <source>Back In and Out</source>
        <translation>Retroceso y exceso</translation>
    </message>
    <message>
        <source>Elastic Out</source>
        <translation>Elástico al salir</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Escalonado</translation>
    </message>
    <message>
        <source>Telegraph</source>
        <translation>Anticipación</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Sacudida</translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation>Meneo</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>Gatillo I</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>Gatillo D</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast the morph moves when the key or button is pressed, and how fast it returns when released. The right end is instant.</source>
        <translation>Con qué rapidez se mueve el morph al pulsar la tecla o el botón, y con qué rapidez vuelve al soltarlo. El extremo derecho es instantáneo.</translation>
    </message>
    <message>
        <source>16:9 Widescreen (1920×1080)</source>
        <translation>16:9 Panorámico (1920×1080)</translation>
    </message>
    <message>
        <source>9:16 Vertical (1080×1920)</source>
        <translation>9:16 Vertical (1080×1920)</translation>
    </message>
    <message>
        <source>1:1 Square (1080×1080)</source>
        <translation>1:1 Cuadrado (1080×1080)</translation>
    </message>
    <message>
        <source>4:3 Classic (1440×1080)</source>
        <translation>4:3 Clásico (1440×1080)</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Clima</translation>
    </message>
    <message>
        <source>Fire &amp; Smoke</source>
        <translation>Fuego &amp; humo</translation>
    </message>
    <message>
        <source>Sparkle &amp; Magic</source>
        <translation>Destellos &amp; magia</translation>
    </message>
    <message>
        <source>Fun</source>
        <translation>Diversión</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Rayo</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Eléctrico</translation>
    </message>
    <message>
        <source>Pulses &amp; Glows</source>
        <translation>Pulsos &amp; resplandores</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Mando</translation>
    </message>
    <message>
        <source>Fill texture</source>
        <translation>Textura de relleno</translation>
    </message>
    <message>
        <source>The list of custom stamps could not be saved to %1.</source>
        <translation>No se pudo guardar la lista de sellos personalizados en %1.</translation>
    </message>
    <message>
        <source>The list of custom textures could not be saved to %1.</source>
        <translation>No se pudo guardar la lista de texturas personalizadas en %1.</translation>
    </message>
    <message>
        <source>Custom texture not found.</source>
        <translation>No se encontró la textura personalizada.</translation>
    </message>
    <message>
        <source>Could not unregister the custom texture.</source>
        <translation>No se pudo quitar el registro de la textura personalizada.</translation>
    </message>
    <message>
        <source>Add or remove favorite</source>
        <translation>Añadir o quitar de favoritos</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Legacy .abr header is truncated.</source>
        <translation>El encabezado del archivo .abr antiguo está truncado.</translation>
    </message>
    <message>
        <source>Only the first %1 brushes of this file were read.</source>
        <translation>Solo se leyeron los primeros %1 pinceles de este archivo.</translation>
    </message>
    <message>
        <source>A legacy brush record was truncated; the rest of the file was skipped.</source>
        <translation>Un registro de pincel antiguo estaba truncado; se omitió el resto del archivo.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this legacy .abr file.</source>
        <translation>No se pudo extraer ningún preajuste de pincel de este archivo .abr antiguo.</translation>
    </message>
    <message>
        <source>A sampled brush tip was truncated and was skipped.</source>
        <translation>Una punta de pincel muestreada estaba truncada y se omitió.</translation>
    </message>
    <message>
        <source>The file ended unexpectedly while reading a %1 block.</source>
        <translation>El archivo terminó inesperadamente al leer un bloque %1.</translation>
    </message>
    <message>
        <source>Could not parse brush dynamics (unsupported descriptor layout); imported brushes will use default settings.</source>
        <translation>No se pudo analizar la dinámica del pincel (estructura de descriptor no compatible); los pinceles importados usarán los ajustes predeterminados.</translation>
    </message>
    <message>
        <source>No brush data found in this file.</source>
        <translation>No se encontraron datos de pincel en este archivo.</translation>
    </message>
    <message>
        <source>Brush dynamics list was missing or in an unexpected format; imported brushes will use default settings.</source>
        <translation>Faltaba la lista de dinámicas del pincel o tenía un formato inesperado; los pinceles importados usarán los ajustes predeterminados.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this file.</source>
        <translation>No se pudo extraer ningún preajuste de pincel de este archivo.</translation>
    </message>
    <message>
        <source>File is too small to be a valid .abr brush file.</source>
        <translation>El archivo es demasiado pequeño para ser un archivo de pinceles .abr válido.</translation>
    </message>
    <message>
        <source>Could not open %1.</source>
        <translation>No se pudo abrir %1.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a brush file.</source>
        <translation>El archivo supera los %1 MB, demasiado grande para un archivo de pinceles.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder to import brush tips.</source>
        <translation>No se pudo crear una carpeta temporal para importar las puntas de pincel.</translation>
    </message>
    <message>
        <source>dual brush</source>
        <translation>pincel doble</translation>
    </message>
    <message>
        <source>texture</source>
        <translation>textura</translation>
    </message>
    <message>
        <source>wet edges</source>
        <translation>bordes húmedos</translation>
    </message>
    <message>
        <source>noise/airbrush</source>
        <translation>ruido/aerógrafo</translation>
    </message>
    <message>
        <source>Some imported brushes use features with no equivalent here and were skipped: %1.</source>
        <translation>Algunos pinceles importados usan funciones sin equivalente aquí y se omitieron: %1.</translation>
    </message>
    <message>
        <source>No brush presets could be imported from this file.</source>
        <translation>No se pudo importar ningún preajuste de pincel de este archivo.</translation>
    </message>
    <message>
        <source>Could not find the custom stamp or texture images to include in this brush pack.</source>
        <translation>No se encontraron las imágenes de sello o de textura personalizadas que incluir en este paquete de pinceles.</translation>
    </message>
    <message>
        <source>Not a stroke brush pack file.</source>
        <translation>No es un archivo de paquete de pinceles de trazo.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack version.</source>
        <translation>Versión de paquete de pinceles de trazo no compatible.</translation>
    </message>
    <message>
        <source>Custom brush assets in this pack were not recognized and were ignored.</source>
        <translation>Los recursos de pincel personalizados de este paquete no se reconocieron y se ignoraron.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack kind.</source>
        <translation>Tipo de paquete de pinceles de trazo no compatible.</translation>
    </message>
    <message>
        <source>Invalid brush preset.</source>
        <translation>Preajuste de pincel no válido.</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Nieve</translation>
    </message>
    <message>
        <source>Heavy Snow</source>
        <translation>Nevada intensa</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Lluvia</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Llovizna</translation>
    </message>
    <message>
        <source>Storm Rain</source>
        <translation>Lluvia de tormenta</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Fuego</translation>
    </message>
    <message>
        <source>Embers</source>
        <translation>Brasas</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Humo</translation>
    </message>
    <message>
        <source>Cartoon Smoke</source>
        <translation>Humo de dibujos</translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation>Explosión</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Chispas</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magia</translation>
    </message>
    <message>
        <source>Fireflies</source>
        <translation>Luciérnagas</translation>
    </message>
    <message>
        <source>Dust Motes</source>
        <translation>Motas de polvo</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Confeti</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Burbujas</translation>
    </message>
    <message>
        <source>Lightning Strike</source>
        <translation>Impacto de rayo</translation>
    </message>
    <message>
        <source>Storm Flicker</source>
        <translation>Destellos de tormenta</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Arco eléctrico</translation>
    </message>
    <message>
        <source>Tesla Crackle</source>
        <translation>Chisporroteo Tesla</translation>
    </message>
    <message>
        <source>Pulse Ring</source>
        <translation>Anillo de pulso</translation>
    </message>
    <message>
        <source>Glow Pulse</source>
        <translation>Pulso de brillo</translation>
    </message>
    <message>
        <source>Spark Burst</source>
        <translation>Estallido de chispas</translation>
    </message>
    <message>
        <source>The pack is too large for a ZIP file.</source>
        <translation>El paquete es demasiado grande para un archivo ZIP.</translation>
    </message>
    <message>
        <source>Invalid ZIP entry name: %1</source>
        <translation>Nombre de entrada ZIP no válido: %1</translation>
    </message>
    <message>
        <source>Could not create file.</source>
        <translation>No se pudo crear el archivo.</translation>
    </message>
    <message>
        <source>Could not write ZIP file.</source>
        <translation>No se pudo escribir el archivo ZIP.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>Invalid ZIP file.</source>
        <translation>Archivo ZIP no válido.</translation>
    </message>
    <message>
        <source>Missing ZIP entry: %1</source>
        <translation>Falta la entrada ZIP: %1</translation>
    </message>
    <message>
        <source>Unsupported ZIP compression method.</source>
        <translation>Método de compresión ZIP no compatible.</translation>
    </message>
    <message>
        <source>Invalid JSON in %1.</source>
        <translation>JSON no válido en %1.</translation>
    </message>
    <message>
        <source>Unknown brush texture reference.</source>
        <translation>Referencia de textura de pincel desconocida.</translation>
    </message>
    <message>
        <source>Fill texture reference is not a tile texture.</source>
        <translation>La referencia de textura de relleno no es una textura de mosaico.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Speckles</source>
        <translation>Motas</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>Diagonal</translation>
    </message>
    <message>
        <source>Nebula</source>
        <translation>Nebulosa</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grano</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Rayas</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Semitono</translation>
    </message>
    <message>
        <source>Big halftone</source>
        <translation>Semitono grande</translation>
    </message>
    <message>
        <source>Inverse halftone</source>
        <translation>Semitono inverso</translation>
    </message>
    <message>
        <source>Light Taper</source>
        <translation>Afinado suave</translation>
    </message>
    <message>
        <source>Strong Taper</source>
        <translation>Afinado fuerte</translation>
    </message>
    <message>
        <source>Lively Ink</source>
        <translation>Tinta viva</translation>
    </message>
    <message>
        <source>Foliage</source>
        <translation>Follaje</translation>
    </message>
    <message>
        <source>Ink Splat</source>
        <translation>Salpicadura de tinta</translation>
    </message>
    <message>
        <source>Bristle</source>
        <translation>Cerdas</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Hierba</translation>
    </message>
    <message>
        <source>Spatter</source>
        <translation>Salpicadura</translation>
    </message>
    <message>
        <source>Dense Foliage</source>
        <translation>Follaje denso</translation>
    </message>
    <message>
        <source>Cloud Puff</source>
        <translation>Nubecilla</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Carboncillo</translation>
    </message>
    <message>
        <source>Dense Grit</source>
        <translation>Arenilla densa</translation>
    </message>
    <message>
        <source>Dense Grass</source>
        <translation>Hierba densa</translation>
    </message>
    <message>
        <source>Blossom</source>
        <translation>Flor</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Huellas</translation>
    </message>
    <message>
        <source>Charcoal2</source>
        <translation>Carboncillo 2</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Pincel</translation>
    </message>
    <message>
        <source>Custom Stamp</source>
        <translation>Sello personalizado</translation>
    </message>
    <message>
        <source>Custom Texture</source>
        <translation>Textura personalizada</translation>
    </message>
    <message>
        <source>Not a fill texture pack file.</source>
        <translation>No es un archivo de paquete de texturas de relleno.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack version.</source>
        <translation>Versión de paquete de texturas de relleno no compatible.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack kind.</source>
        <translation>Tipo de paquete de texturas de relleno no compatible.</translation>
    </message>
    <message>
        <source>Invalid fill texture preset.</source>
        <translation>Preajuste de textura de relleno no válido.</translation>
    </message>
    <message>
        <source>Could not save stamp image to %1.</source>
        <translation>No se pudo guardar la imagen del sello en %1.</translation>
    </message>
    <message>
        <source>No PNG files were selected.</source>
        <translation>No se seleccionó ningún archivo PNG.</translation>
    </message>
    <message>
        <source>A stamp brush can include at most %1 PNG variants.</source>
        <translation>Un pincel de sello puede incluir como máximo %1 variantes PNG.</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>Could not register the custom stamp.</source>
        <translation>No se pudo registrar el sello personalizado.</translation>
    </message>
    <message>
        <source>No stamp assets were found in the pack.</source>
        <translation>No se encontraron recursos de sello en el paquete.</translation>
    </message>
    <message>
        <source>No stamp assets could be imported from the pack.</source>
        <translation>No se pudo importar ningún recurso de sello del paquete.</translation>
    </message>
    <message>
        <source>Custom stamp not found.</source>
        <translation>No se encontró el sello personalizado.</translation>
    </message>
    <message>
        <source>Could not unregister the custom stamp.</source>
        <translation>No se pudo anular el registro del sello personalizado.</translation>
    </message>
    <message>
        <source>Could not save texture image to %1.</source>
        <translation>No se pudo guardar la imagen de la textura en %1.</translation>
    </message>
    <message>
        <source>Could not save texture metadata to %1.</source>
        <translation>No se pudieron guardar los metadatos de la textura en %1.</translation>
    </message>
    <message>
        <source>No image file was selected.</source>
        <translation>No se seleccionó ningún archivo de imagen.</translation>
    </message>
    <message>
        <source>Could not normalize the texture image.</source>
        <translation>No se pudo normalizar la imagen de la textura.</translation>
    </message>
    <message>
        <source>Could not register the custom texture.</source>
        <translation>No se pudo registrar la textura personalizada.</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Añadir imágenes</translation>
    </message>
    <message>
        <source>The picture&apos;s size does not match its record.</source>
        <translation>El tamaño de la imagen no coincide con su registro.</translation>
    </message>
    <message>
        <source>Changing the figure&apos;s root renumbers its segment IDs. Figure effects stay with this figure. The figure&apos;s other keyframes on this layer that hold this segment change their root the same way, so its tweens still line up.

Continue?</source>
        <translation>Cambiar la raíz de la figura renumera los identificadores de sus segmentos. Los efectos de la figura se quedan con esta figura. Los demás fotogramas clave de la figura en esta capa que contienen este segmento cambian su raíz del mismo modo, para que sus interpolaciones sigan coincidiendo.

¿Continuar?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>its tip could not be read.</source>
        <translation>no se pudo leer su punta de pincel.</translation>
    </message>
    <message>
        <source>its tip could not be written for the import: %1</source>
        <translation>no se pudo escribir su punta de pincel para la importación: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>no custom stamp could be made.</source>
        <translation>no se pudo crear ningún sello personalizado.</translation>
    </message>
    <message>
        <source>%1 no longer exists.</source>
        <translation>%1 ya no existe.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 ya existe.</translation>
    </message>
    <message>
        <source>Some of your custom stamps</source>
        <translation>Algunos de sus sellos personalizados</translation>
    </message>
    <message>
        <source>Some of your custom textures</source>
        <translation>Algunas de sus texturas personalizadas</translation>
    </message>
    <message>
        <source>The picture is too large to open (%1 × %2 pixels).</source>
        <translation>La imagen es demasiado grande para abrirla (%1 × %2 píxeles).</translation>
    </message>
    <message>
        <source>The project carries more than %1 stamp brushes.</source>
        <translation>El proyecto contiene más de %1 pinceles de sello.</translation>
    </message>
    <message>
        <source>The project&apos;s stamp brushes are too large to open (%1 MB).</source>
        <translation>Los pinceles de sello del proyecto son demasiado grandes para abrirlos (%1 MB).</translation>
    </message>
    <message>
        <source>The project carries more than %1 textures.</source>
        <translation>El proyecto contiene más de %1 texturas.</translation>
    </message>
    <message>
        <source>The project&apos;s textures are too large to open (%1 MB).</source>
        <translation>Las texturas del proyecto son demasiado grandes para abrirlas (%1 MB).</translation>
    </message>
</context>
<context>
    <name>ReferenceWindow</name>
    <message>
        <source>Load Reference</source>
        <translation>Cargar referencia</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>Scrub frames</source>
        <translation>Recorrer fotogramas</translation>
    </message>
    <message>
        <source>First frame</source>
        <translation>Primer fotograma</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Fotograma anterior</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Fotograma siguiente</translation>
    </message>
    <message>
        <source>Last frame</source>
        <translation>Último fotograma</translation>
    </message>
    <message>
        <source>Media Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Video Files (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;All Files (*)</source>
        <translation>Archivos multimedia (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Archivos de imagen (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Archivos de vídeo (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Could not read frames from the GIF.</source>
        <translation>No se pudieron leer los fotogramas del GIF.</translation>
    </message>
    <message>
        <source>Select either a single video or image file(s).</source>
        <translation>Seleccione un solo vídeo o uno o varios archivos de imagen.</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>No se encontró ningún archivo de imagen legible.</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package (on Debian: apt install ffmpeg), or put the ffmpeg program on your PATH.</source>
        <translation>No se encontró FFmpeg.

Instale el paquete ffmpeg (en Debian: apt install ffmpeg) o coloque el programa ffmpeg en su PATH.</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Elija un rango de más de una fracción de segundo.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for video frames.</source>
        <translation>No se pudo crear una carpeta temporal para los fotogramas del vídeo.</translation>
    </message>
    <message>
        <source>Extracting reference frames…</source>
        <translation>Extrayendo los fotogramas de referencia…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Error al extraer los fotogramas:
%1</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>No se extrajo ningún fotograma del vídeo.</translation>
    </message>
    <message>
        <source>Reference — %1 (%2 frames)</source>
        <translation>Referencia — %1 (%2 fotogramas)</translation>
    </message>
    <message>
        <source>Reference — %1</source>
        <translation>Referencia — %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
</context>
<context>
    <name>SceneFxXml</name>
    <message>
        <source>An effect stack asks for more than %1 particles.</source>
        <translation>Una pila de efectos pide más de %1 partículas.</translation>
    </message>
</context>
<context>
    <name>SceneLoad</name>
    <message>
        <source>The file is not a Vellumkin project, or it is damaged.</source>
        <translation>El archivo no es un proyecto de Vellumkin o está dañado.</translation>
    </message>
    <message>
        <source>The project file is damaged: %1</source>
        <translation>El archivo del proyecto está dañado: %1</translation>
    </message>
    <message>
        <source>The project file is damaged (line %1): %2</source>
        <translation>El archivo del proyecto está dañado (línea %1): %2</translation>
    </message>
    <message>
        <source>The project palette holds more than %1 swatches.</source>
        <translation>La paleta del proyecto contiene más de %1 muestras.</translation>
    </message>
    <message>
        <source>The project&apos;s pictures are too large to open (%1 MB).</source>
        <translation>Las imágenes del proyecto son demasiado grandes para abrirse (%1 MB).</translation>
    </message>
</context>
<context>
    <name>SegmentAuraFxWidget</name>
    <message>
        <source>Energy</source>
        <translation>Energía</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Rayo</translation>
    </message>
    <message>
        <source>Charge + Lightning</source>
        <translation>Carga + rayo</translation>
    </message>
    <message>
        <source>Shoot</source>
        <translation>Disparo</translation>
    </message>
    <message>
        <source>Charge crawls the segment. Lightning runs along it. Charge + Lightning runs both. Shoot sends a bolt out from a point on it.</source>
        <translation>Carga recorre el segmento. Rayo corre a lo largo de él. Carga + rayo hace ambas cosas. Disparo lanza un rayo desde un punto del segmento.</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Every segment, or one segment. Pick clicks the segment on the figure.</source>
        <translation>Todos los segmentos, o uno solo. Elegir permite hacer clic en el segmento de la figura.</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Haga clic en un segmento de la figura.</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Color de la carga</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Color del rayo</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Var. color</translation>
    </message>
    <message>
        <source>Random hue shift around the chosen color, the same control as particles. 0 keeps every particle the chosen color.</source>
        <translation>Variación aleatoria del tono alrededor del color elegido, el mismo control que en las partículas. 0 mantiene cada partícula del color elegido.</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Partícula</translation>
    </message>
    <message>
        <source>The particle that crawls the segment when charge is on.</source>
        <translation>La partícula que recorre el segmento cuando la carga está activada.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Dispersión</translation>
    </message>
    <message>
        <source>How far charge drifts, and how jagged lightning and shots are.</source>
        <translation>Cuánto se desvía la carga y lo irregulares que son los rayos y los disparos.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast charge crawls along the segment. 90 is the normal speed.</source>
        <translation>Con qué rapidez recorre la carga el segmento. 90 es la velocidad normal.</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Where a shot leaves the segment. 0 is the root, 1 is the tip. Click this effect to edit its handles. A pose tool still moves the segment under the origin. Arm the key to tween it.</source>
        <translation>Dónde sale un disparo del segmento. 0 es la raíz, 1 la punta. Haga clic en este efecto para editar sus tiradores. Una herramienta de pose sigue moviendo el segmento bajo el origen. Active la clave para interpolarlo.</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Scene position where the shot ends. Drag the square handle, or set it here. It stays put when the figure moves. The key tweens X and Y together.</source>
        <translation>Posición de la escena donde termina el disparo. Arrastre el tirador cuadrado o defínala aquí. Se queda fija cuando la figura se mueve. La clave interpola X e Y a la vez.</translation>
    </message>
    <message>
        <source>Target X</source>
        <translation>Objetivo X</translation>
    </message>
    <message>
        <source>Target Y</source>
        <translation>Objetivo Y</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Branches</source>
        <translation>Ramas</translation>
    </message>
    <message>
        <source>Side bolts on lightning and shots.</source>
        <translation>Rayos laterales en los rayos y los disparos.</translation>
    </message>
    <message>
        <source>All segments</source>
        <translation>Todos los segmentos</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Eligiendo…</translation>
    </message>
</context>
<context>
    <name>SegmentedToggle</name>
    <message>
        <source>Mutually exclusive segmented control.</source>
        <translation>Control segmentado de opciones exclusivas.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>Predeterminado del sistema</translation>
    </message>
    <message>
        <source>Language will change the next time you launch Vellumkin.</source>
        <translation>El idioma cambiará la próxima vez que inicie Vellumkin.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Language (takes effect on restart):</source>
        <translation>Idioma (se aplica al reiniciar):</translation>
    </message>
    <message>
        <source>Default canvas color for new scenes</source>
        <translation>Color de lienzo predeterminado para las escenas nuevas</translation>
    </message>
    <message>
        <source>Default canvas color</source>
        <translation>Color de lienzo predeterminado</translation>
    </message>
    <message>
        <source>Default canvas color:</source>
        <translation>Color de lienzo predeterminado:</translation>
    </message>
    <message>
        <source>Default interpolation for new keyframes</source>
        <translation>Interpolación predeterminada de los fotogramas clave nuevos</translation>
    </message>
    <message>
        <source>Default interpolation</source>
        <translation>Interpolación predeterminada</translation>
    </message>
    <message>
        <source>Default interpolation:</source>
        <translation>Interpolación predeterminada:</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Línea de tiempo avanzada</translation>
    </message>
    <message>
        <source>Use advanced timeline view</source>
        <translation>Usar la vista de línea de tiempo avanzada</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Recordar la última velocidad de fotogramas usada</translation>
    </message>
    <message>
        <source>Remember last used frame rate</source>
        <translation>Recordar la última velocidad de fotogramas usada</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Suavizado</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Cuerda</translation>
    </message>
    <message>
        <source>Draw/Blob stroke stabilization type</source>
        <translation>Tipo de estabilización del trazo de Dibujo/Gota</translation>
    </message>
    <message>
        <source>Stroke stabilization type</source>
        <translation>Tipo de estabilización del trazo</translation>
    </message>
    <message>
        <source>Stroke stabilization type:</source>
        <translation>Tipo de estabilización del trazo:</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dibujo</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Vellumkin — %1</source>
        <translation>Vellumkin — %1</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Atajo</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: these settings last only until Vellumkin closes.</source>
        <translation>No se pudo escribir el archivo de ajustes %1: estos ajustes solo duran hasta que se cierre Vellumkin.</translation>
    </message>
    <message>
        <source>Could not write the shortcuts file:
%1</source>
        <translation>No se pudo escribir el archivo de atajos:
%1</translation>
    </message>
    <message>
        <source>The cheat sheet could not be drawn as a PDF.</source>
        <translation>No se pudo dibujar la hoja de referencia de atajos como PDF.</translation>
    </message>
</context>
<context>
    <name>ShortcutStore</name>
    <message>
        <source>The file is not valid JSON.</source>
        <translation>El archivo no es un JSON válido.</translation>
    </message>
    <message>
        <source>No shortcuts were found in the file.</source>
        <translation>No se encontraron atajos en el archivo.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1.</source>
        <translation>CSV no válido en la línea %1.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1 (missing shortcut column).</source>
        <translation>CSV no válido en la línea %1 (falta la columna del atajo).</translation>
    </message>
    <message>
        <source>Could not open the file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>The file is too large to be a shortcut map.</source>
        <translation>El archivo es demasiado grande para ser un mapa de atajos.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>It could not be read when Vellumkin started, nor set aside, so it was not written over.</source>
        <translation>No se pudo leer al iniciar Vellumkin ni apartar, así que no se sobrescribió.</translation>
    </message>
    <message>
        <source>Your shortcuts</source>
        <translation>Sus atajos</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Search by command name…</source>
        <translation>Buscar por nombre de comando…</translation>
    </message>
    <message>
        <source>Show commands whose name contains this text.</source>
        <translation>Mostrar los comandos cuyo nombre contiene este texto.</translation>
    </message>
    <message>
        <source>Search by shortcut…</source>
        <translation>Buscar por atajo…</translation>
    </message>
    <message>
        <source>Filter shortcuts by key press</source>
        <translation>Filtrar los atajos pulsando una tecla</translation>
    </message>
    <message>
        <source>Clear shortcut filter</source>
        <translation>Borrar el filtro de atajos</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Atajo</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Restablecer todo</translation>
    </message>
    <message>
        <source>Reset all shortcuts to defaults</source>
        <translation>Restablecer todos los atajos a sus valores predeterminados</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export shortcuts as JSON or CSV</source>
        <translation>Exportar los atajos como JSON o CSV</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import shortcuts from JSON or CSV</source>
        <translation>Importar atajos desde JSON o CSV</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Export shortcuts cheat sheet PDF</source>
        <translation>Exportar la hoja de referencia de atajos en PDF</translation>
    </message>
    <message>
        <source>All shortcuts</source>
        <translation>Todos los atajos</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dibujo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Clear shortcut</source>
        <translation>Borrar atajo</translation>
    </message>
    <message>
        <source>Shortcut reserved</source>
        <translation>Atajo reservado</translation>
    </message>
    <message>
        <source>Escape is reserved for Cancel and cannot be assigned to other commands.</source>
        <translation>Escape está reservado para Cancelar y no se puede asignar a otros comandos.</translation>
    </message>
    <message>
        <source>Shortcut in use</source>
        <translation>Atajo en uso</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is reserved for %2 and cannot be reassigned here.</source>
        <translation>«%1» está reservado para %2 y no se puede reasignar aquí.</translation>
    </message>
    <message>
        <source>Shortcut already in use</source>
        <translation>El atajo ya está en uso</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already assigned to:

%2

Continue removes it from the other command(s) and assigns it here.</source>
        <translation>«%1» ya está asignado a:

%2

Continuar lo quita del otro u otros comandos y lo asigna aquí.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Shortcut map saved to:
%1</source>
        <translation>Mapa de atajos guardado en:
%1</translation>
    </message>
    <message>
        <source>JSON shortcut map (*.json)</source>
        <translation>Mapa de atajos JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV spreadsheet (*.csv)</source>
        <translation>Hoja de cálculo CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export shortcut map</source>
        <translation>Exportar mapa de atajos</translation>
    </message>
    <message>
        <source>Import shortcut map</source>
        <translation>Importar mapa de atajos</translation>
    </message>
    <message>
        <source>Shortcut maps (*.json *.csv);;JSON (*.json);;CSV (*.csv)</source>
        <translation>Mapas de atajos (*.json *.csv);;JSON (*.json);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Error al importar</translation>
    </message>
    <message>
        <source>Import shortcuts</source>
        <translation>Importar atajos</translation>
    </message>
    <message>
        <source>Import %1 shortcut assignment(s) from this file?

Conflicting keys are cleared from other commands. Reserved shortcuts (such as Delete and Escape) are not changed.

Click OK in Settings to save, or Cancel to discard all changes since opening Settings.</source>
        <translation>¿Importar %1 asignación(es) de atajos desde este archivo?

Las teclas en conflicto se quitan de los otros comandos. Los atajos reservados (como Suprimir y Escape) no cambian.

Haga clic en Aceptar en Preferencias para guardar, o en Cancelar para descartar todos los cambios desde que abrió Preferencias.</translation>
    </message>
    <message>
        <source>Imported %1 shortcut assignment(s).</source>
        <translation>Asignaciones de atajos importadas: %1.</translation>
    </message>
    <message>
        <source>%1 reserved shortcut(s) were left unchanged.</source>
        <translation>Atajos reservados que no se cambiaron: %1.</translation>
    </message>
    <message>
        <source>%1 unknown action id(s) were skipped.</source>
        <translation>Identificadores de acción desconocidos omitidos: %1.</translation>
    </message>
    <message>
        <source>…and %1 more</source>
        <translation>…y %1 más</translation>
    </message>
    <message>
        <source>Save shortcut cheat sheet</source>
        <translation>Guardar hoja de referencia de atajos</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Shortcut cheat sheet saved to:
%1</source>
        <translation>Hoja de referencia de atajos guardada en:
%1</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exportado</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importado</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>Could not write the shortcut map file:
%1</source>
        <translation>No se pudo escribir el archivo del mapa de atajos:
%1</translation>
    </message>
    <message>
        <source>Could not write the shortcut cheat sheet file:
%1</source>
        <translation>No se pudo escribir el archivo de la hoja de referencia de atajos:
%1</translation>
    </message>
</context>
<context>
    <name>SliderEdit</name>
    <message>
        <source>Combined slider and numeric input.</source>
        <translation>Deslizador combinado con campo numérico.</translation>
    </message>
</context>
<context>
    <name>SoundFadeWidget</name>
    <message>
        <source>In: %1 ms (ramp %2 ms)  Out: %3 ms (ramp %4 ms)</source>
        <translation>Entrada: %1 ms (rampa %2 ms)  Salida: %3 ms (rampa %4 ms)</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>%1 ms in (%2 ramp)</source>
        <translation>%1 ms de entrada (rampa %2)</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>%1 ms out (%2 ramp)</source>
        <translation>%1 ms de salida (rampa %2)</translation>
    </message>
</context>
<context>
    <name>SoundTrack</name>
    <message>
        <source>Type %1 Hz %2 bits mono: Unsupported
</source>
        <translation>Tipo %1 Hz %2 bits mono: no compatible
</translation>
    </message>
    <message>
        <source>Type %1 Hz %2 bits stereo: Unsupported
</source>
        <translation>Tipo %1 Hz %2 bits estéreo: no compatible
</translation>
    </message>
    <message>
        <source>Sound too long: %1 samples</source>
        <translation>Sonido demasiado largo: %1 muestras</translation>
    </message>
    <message>
        <source>Out of memory for %1 samples</source>
        <translation>Memoria insuficiente para %1 muestras</translation>
    </message>
    <message>
        <source>Negative sample count %1</source>
        <translation>Número de muestras negativo %1</translation>
    </message>
</context>
<context>
    <name>SplitAudioChooserPopup</name>
    <message>
        <source>Split Audio</source>
        <translation>Dividir audio</translation>
    </message>
    <message>
        <source>Multiple audio clips overlap the playhead. Choose which clip to split:</source>
        <translation>Hay varios clips de audio bajo el cabezal de reproducción. Elija qué clip dividir:</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>%1 (starts at frame %2)</source>
        <translation>%1 (empieza en el fotograma %2)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StartupLabel</name>
    <message>
        <source>Open recent scene %1.</source>
        <translation>Abrir la escena reciente %1.</translation>
    </message>
</context>
<context>
    <name>StartupPopup</name>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzada</translation>
    </message>
    <message>
        <source>Simple shows the classic frame strip. Advanced shows the full timeline.</source>
        <translation>Simple muestra la tira de fotogramas clásica. Avanzada muestra la línea de tiempo completa.</translation>
    </message>
    <message>
        <source>Timeline mode</source>
        <translation>Modo de línea de tiempo</translation>
    </message>
    <message>
        <source>Choose Simple for the classic frame strip or Advanced for the full timeline.</source>
        <translation>Elija Simple para la tira de fotogramas clásica o Avanzada para la línea de tiempo completa.</translation>
    </message>
    <message>
        <source>Recent Scenes</source>
        <translation>Escenas recientes</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preajuste:</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Startup dialog for creating a project, opening a project, or selecting a recent scene.</source>
        <translation>Cuadro de diálogo de inicio para crear un proyecto, abrir un proyecto o elegir una escena reciente.</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Elija un archivo de proyecto.</translation>
    </message>
    <message>
        <source>Please choose a valid project file.</source>
        <translation>Elija un archivo de proyecto válido.</translation>
    </message>
    <message>
        <source>No recent scenes</source>
        <translation>No hay escenas recientes</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Archivos de proyecto (*.vkproj)</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Move Tool: Move the Dots to Create an Animation.</source>
        <translation>Herramienta Mover: mueva los puntos para crear una animación.</translation>
    </message>
    <message>
        <source>%1%2Rotate</source>
        <translation>%1%2Girar</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Join or Unjoin Figures</source>
        <translation>%1 + %2 + arrastrar%3Unir o separar figuras</translation>
    </message>
    <message>
        <source>%1%2Set or Clear Temp Root</source>
        <translation>%1%2Definir o quitar la raíz temporal</translation>
    </message>
    <message>
        <source>%1 + %2%3Change the Main (Orange) Dot</source>
        <translation>%1 + %2%3Cambiar el punto principal (naranja)</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Connect Segments to Another Figure</source>
        <translation>%1 + %2 + arrastrar%3Conectar segmentos a otra figura</translation>
    </message>
    <message>
        <source>%1%2Detach Segments From a Figure</source>
        <translation>%1%2Separar segmentos de una figura</translation>
    </message>
    <message>
        <source>Edit Tool: Changes the properties of individual segments.</source>
        <translation>Herramienta Edición: cambia las propiedades de cada segmento.</translation>
    </message>
    <message>
        <source>Line Tool: Click + Drag to Add Lines</source>
        <translation>Herramienta Línea: haga clic y arrastre para añadir líneas</translation>
    </message>
    <message>
        <source>Circle Tool: Click + Drag to Add Circles</source>
        <translation>Herramienta Círculo: haga clic y arrastre para añadir círculos</translation>
    </message>
    <message>
        <source>Draw Tool: Draw with brushes on the canvas</source>
        <translation>Herramienta Dibujo: dibuje con pinceles en el lienzo</translation>
    </message>
    <message>
        <source>%1 + Click%2Pick a stroke to replace</source>
        <translation>%1 + clic%2Elegir un trazo que sustituir</translation>
    </message>
    <message>
        <source>%1 + Click%2Add strokes to a drawing</source>
        <translation>%1 + clic%2Añadir trazos a un dibujo</translation>
    </message>
    <message>
        <source>Polyfill Tool: Click on the Dots to Create a Fill</source>
        <translation>Herramienta Relleno poligonal: haga clic en los puntos para crear un relleno</translation>
    </message>
    <message>
        <source>%1%2Finalize and Create the Fill</source>
        <translation>%1%2Terminar y crear el relleno</translation>
    </message>
    <message>
        <source>%1%2Delete the Most Recent Dot</source>
        <translation>%1%2Eliminar el último punto</translation>
    </message>
    <message>
        <source>%1%2Cancel Creating a Fill</source>
        <translation>%1%2Cancelar la creación del relleno</translation>
    </message>
    <message>
        <source>Text Tool: Add Text To a Frame</source>
        <translation>Herramienta Texto: añada texto a un fotograma</translation>
    </message>
    <message>
        <source>Camera Tool: Control the Camera</source>
        <translation>Herramienta Cámara: controle la cámara</translation>
    </message>
    <message>
        <source>%1 + Click%2Reset the Camera Position</source>
        <translation>%1 + clic%2Restablecer la posición de la cámara</translation>
    </message>
    <message>
        <source>%1 + %2%3Clear All Camera Info for the Frame</source>
        <translation>%1 + %2%3Borrar toda la información de cámara del fotograma</translation>
    </message>
    <message>
        <source>Pan Tool: Pans the workspace</source>
        <translation>Herramienta Mano: desplaza el espacio de trabajo</translation>
    </message>
    <message>
        <source>IK Tool: Move the Dots to Create an Animation.</source>
        <translation>Herramienta IK: mueva los puntos para crear una animación.</translation>
    </message>
    <message>
        <source>%1%2Move entire chain</source>
        <translation>%1%2Mover toda la cadena</translation>
    </message>
    <message>
        <source>%1 + %2%3Bypass the IK Tool</source>
        <translation>%1 + %2%3Omitir la herramienta IK</translation>
    </message>
    <message>
        <source>Tween Tool: Drag left toward the previous key, right toward the next.</source>
        <translation>Herramienta Interpolación: arrastre a la izquierda hacia la clave anterior y a la derecha hacia la siguiente.</translation>
    </message>
    <message>
        <source>Bucket Tool: Click enclosed areas to fill them.</source>
        <translation>Herramienta Bote: haga clic en zonas cerradas para rellenarlas.</translation>
    </message>
    <message>
        <source>%1 + Click%2Add fills to a drawing</source>
        <translation>%1 + clic%2Añadir rellenos a un dibujo</translation>
    </message>
    <message>
        <source>Eraser Tool: Draw to erase intersected segments.</source>
        <translation>Herramienta Borrador: dibuje para borrar los segmentos que cruce.</translation>
    </message>
    <message>
        <source>Blob Brush: Scribble to create a filled shape.</source>
        <translation>Pincel gota: garabatee para crear una forma rellena.</translation>
    </message>
    <message>
        <source>Sculpt Tool: Push, grab, smooth, or add noise to drawing strokes.</source>
        <translation>Herramienta Esculpir: empuje, agarre, suavice o añada ruido a los trazos del dibujo.</translation>
    </message>
    <message>
        <source>Shape Tool: Click and drag to create a shape.</source>
        <translation>Herramienta Forma: haga clic y arrastre para crear una forma.</translation>
    </message>
    <message>
        <source>%1%2Constrain to a square</source>
        <translation>%1%2Restringir a un cuadrado</translation>
    </message>
    <message>
        <source>Pencil Tool: Draw a series of line segments.</source>
        <translation>Herramienta Lápiz: dibuje una serie de segmentos de línea.</translation>
    </message>
    <message>
        <source>Pen Tool: Click to place points. Enter finishes, Esc cancels.</source>
        <translation>Herramienta Pluma: haga clic para colocar puntos. Intro termina, Escape cancela.</translation>
    </message>
    <message>
        <source>%1%2Snap to 15°</source>
        <translation>%1%2Ajustar a 15°</translation>
    </message>
    <message>
        <source>Handles Tool: Drag orange and red to set this clip&apos;s bone.</source>
        <translation>Herramienta Tiradores: arrastre el naranja y el rojo para definir el hueso de este clip.</translation>
    </message>
    <message>
        <source>%1 + Drag orange%2Move clip</source>
        <translation>%1 + arrastrar el naranja%2Mover el clip</translation>
    </message>
    <message>
        <source>%1 + Drag red%2Preview rotation</source>
        <translation>%1 + arrastrar el rojo%2Vista previa de la rotación</translation>
    </message>
    <message>
        <source>Right-click%1Vertical, Horizontal, or Flip</source>
        <translation>Clic derecho%1Vertical, horizontal o voltear</translation>
    </message>
    <message>
        <source>Width Tool: Click a stroke and drag up to thicken or down to thin.</source>
        <translation>Herramienta Grosor: haga clic en un trazo y arrastre hacia arriba para engrosarlo o hacia abajo para afinarlo.</translation>
    </message>
    <message>
        <source>Level: 1   Frame: 1</source>
        <translation>Nivel: 1   Fotograma: 1</translation>
    </message>
    <message>
        <source>Info goes here.</source>
        <translation>La información aparece aquí.</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>FPS:</translation>
    </message>
    <message>
        <source>%1 + %2 + Click%3Pick a color</source>
        <translation>%1 + %2 + clic%3Tomar un color</translation>
    </message>
    <message>
        <source>Strokes you draw will be added to this figure until you press Finish or Esc.</source>
        <translation>Los trazos que dibuje se añadirán a esta figura hasta que pulse Terminar o Escape.</translation>
    </message>
    <message>
        <source>  Playback: %1 / %2 fps</source>
        <translation>  Reproducción: %1 / %2 fps</translation>
    </message>
    <message>
        <source>Click on Existing Dots to Add Lines to a Figure</source>
        <translation>Haga clic en puntos existentes para añadir líneas a una figura</translation>
    </message>
    <message>
        <source>Click and Drag to Position the Camera</source>
        <translation>Haga clic y arrastre para colocar la cámara</translation>
    </message>
    <message>
        <source>Click the Icons to Reset a Property</source>
        <translation>Haga clic en los iconos para restablecer una propiedad</translation>
    </message>
    <message>
        <source>Bone Tool: Click a picture or clip, then drag out of a joint to add a bone.</source>
        <translation>Herramienta Hueso: haga clic en una imagen o un clip y arrastre desde una articulación para añadir un hueso.</translation>
    </message>
    <message>
        <source>Drag a joint%1Move it on the picture</source>
        <translation>Arrastrar una articulación%1Moverla sobre la imagen</translation>
    </message>
    <message>
        <source>Click a segment%1Bind it as a bone</source>
        <translation>Clic en un segmento%1Vincularlo como hueso</translation>
    </message>
    <message>
        <source>Right-click%1Apply the rig to other frames</source>
        <translation>Clic derecho%1Aplicar el esqueleto a otros fotogramas</translation>
    </message>
</context>
<context>
    <name>StillImage</name>
    <message>
        <source>The picture is too large (%1 × %2 pixels).</source>
        <translation>La imagen es demasiado grande (%1 × %2 píxeles).</translation>
    </message>
</context>
<context>
    <name>StopMotion</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Please start live view before using time lapse.</source>
        <translation>Inicie la vista en directo antes de usar el time-lapse.</translation>
    </message>
    <message>
        <source>Cannot capture image: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>No se puede capturar la imagen: el proyecto aún no tiene carpeta de capturas. Abra antes el espacio de trabajo Stop motion.</translation>
    </message>
    <message>
        <source>Cannot capture image unless live view is active.</source>
        <translation>No se puede capturar una imagen si la vista en directo no está activa.</translation>
    </message>
    <message>
        <source>Please start live view before capturing an image.</source>
        <translation>Inicie la vista en directo antes de capturar una imagen.</translation>
    </message>
    <message>
        <source>Can&apos;t capture an image with focus check on.
Please click the Check button in the Settings tab.</source>
        <translation>No se puede capturar una imagen con la comprobación de enfoque activada.
Haga clic en el botón Comprobar de la pestaña Ajustes.</translation>
    </message>
    <message>
        <source>The captured image could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>No se pudo escribir la imagen capturada en «%1». Compruebe que el disco tiene espacio y que se puede escribir en la carpeta.</translation>
    </message>
    <message>
        <source>Camera Access</source>
        <translation>Acceso a la cámara</translation>
    </message>
    <message>
        <source>Vellumkin needs camera access for webcam capture.

Enable it in System Settings → Privacy &amp; Security → Camera, then click Refresh.</source>
        <translation>Vellumkin necesita acceso a la cámara para capturar con la webcam.

Actívelo en Ajustes del Sistema → Privacidad &amp; seguridad → Cámara y luego haga clic en Actualizar.</translation>
    </message>
    <message>
        <source>Cannot take a test shot: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>No se puede tomar una toma de prueba: el proyecto aún no tiene carpeta de captura. Abra primero el espacio de trabajo de Stop Motion.</translation>
    </message>
    <message>
        <source>The test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>No se pudo escribir la toma de prueba en «%1». Compruebe que haya espacio en el disco y que se pueda escribir en la carpeta.</translation>
    </message>
    <message>
        <source>Part of the test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>No se pudo escribir parte de la toma de prueba en «%1». Compruebe que haya espacio en el disco y que se pueda escribir en la carpeta.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read, and the file could not be set aside. The settings of this test shot were not recorded.</source>
        <translation>No se pudieron leer los ajustes de las tomas de prueba en «%1» y no se pudo apartar el archivo. Los ajustes de esta toma de prueba no se registraron.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read. The file was kept as &quot;%2&quot; and a new one was started.</source>
        <translation>No se pudieron leer los ajustes de las tomas de prueba en «%1». El archivo se conservó como «%2» y se empezó uno nuevo.</translation>
    </message>
    <message>
        <source>The captured picture did not arrive from the camera in time. If the camera sends it before the next shot, it is still added to the captures; otherwise please capture again.</source>
        <translation>La imagen capturada no llegó de la cámara a tiempo. Si la cámara la envía antes de la siguiente toma, se añadirá igualmente a las capturas; si no, vuelva a capturar.</translation>
    </message>
    <message>
        <source>The test shot did not arrive from the camera in time. If the camera still sends it, it is added to the test shots; otherwise please try again.</source>
        <translation>La toma de prueba no llegó de la cámara a tiempo. Si la cámara aún la envía, se añadirá a las tomas de prueba; si no, vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The camera&apos;s file could not be put into &quot;%1&quot;. It was kept as &quot;%2&quot;.</source>
        <translation>El archivo de la cámara no se pudo poner en «%1». Se ha conservado como «%2».</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>The camera refused to start live view. Check that it is set to take photos (not movies) and that no menu is open on it, then try again.</source>
        <translation>La cámara se negó a iniciar la vista en directo. Compruebe que está ajustada para tomar fotos (no vídeos) y que no tiene ningún menú abierto, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; is no longer available: live view stopped. Connect it again and choose it in the camera list.</source>
        <translation>La webcam «%1» ya no está disponible: la vista en directo se ha detenido. Vuelva a conectarla y elíjala en la lista de cámaras.</translation>
    </message>
    <message>
        <source>The camera could not be opened. Check that it is switched on and its cable is connected, then choose it again in the camera list.</source>
        <translation>No se pudo abrir la cámara. Compruebe que está encendida y que su cable está conectado, y vuelva a elegirla en la lista de cámaras.</translation>
    </message>
    <message>
        <source>The time lapse was stopped.</source>
        <translation>Se detuvo el time-lapse.</translation>
    </message>
    <message>
        <source>Check that it can focus and that no menu is open on it, then try again.</source>
        <translation>Compruebe que la cámara puede enfocar y que no tiene ningún menú abierto, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The camera refused to take the test shot: %1.</source>
        <translation>La cámara se negó a hacer la toma de prueba: %1.</translation>
    </message>
    <message>
        <source>The camera refused to take the picture: %1.</source>
        <translation>La cámara se negó a tomar la foto: %1.</translation>
    </message>
    <message>
        <source>The time lapse was stopped: the last picture did not come from the camera.</source>
        <translation>Se detuvo el time-lapse: la última foto no llegó de la cámara.</translation>
    </message>
    <message>
        <source>Part of the capture could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>No se pudo escribir parte de la captura en «%1». Compruebe que haya espacio en el disco y que se pueda escribir en la carpeta.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; could not be started: %2. Live view stopped.</source>
        <translation>No se pudo iniciar la webcam «%1»: %2. La vista en directo se ha detenido.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; sent no picture: live view stopped. Check that no other program is using it, then start live view again.</source>
        <translation>La webcam «%1» no envió ninguna imagen: la vista en directo se ha detenido. Compruebe que ningún otro programa la esté usando y vuelva a iniciar la vista en directo.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is no longer available: live view stopped. Switch it on or connect it again, then choose it in the camera list.</source>
        <translation>La cámara «%1» ya no está disponible: la vista en directo se ha detenido. Enciéndala o vuelva a conectarla y elíjala en la lista de cámaras.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is about to switch itself off: live view stopped.</source>
        <translation>La cámara «%1» está a punto de apagarse: la vista en directo se ha detenido.</translation>
    </message>
</context>
<context>
    <name>StopMotionController</name>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>Start Live View</source>
        <translation>Iniciar vista en directo</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Resolution: </source>
        <translation>Resolución: </translation>
    </message>
    <message>
        <source>Camera Status</source>
        <translation>Estado de la cámara</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Expose as: </source>
        <translation>Exponer: </translation>
    </message>
    <message>
        <source>Move capture camera back one frame</source>
        <translation>Retroceder un fotograma la cámara de captura</translation>
    </message>
    <message>
        <source>Move capture camera forward one frame</source>
        <translation>Avanzar un fotograma la cámara de captura</translation>
    </message>
    <message>
        <source>Jump capture camera past the last stop-motion frame by the Expose as hold</source>
        <translation>Situar la cámara de captura tras el último fotograma de stop motion, según el valor de Exponer</translation>
    </message>
    <message>
        <source>Capture camera frame</source>
        <translation>Capturar fotograma de la cámara</translation>
    </message>
    <message>
        <source>Select a camera to change settings.</source>
        <translation>Seleccione una cámara para cambiar los ajustes.</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Modelo de cámara</translation>
    </message>
    <message>
        <source>Camera Mode</source>
        <translation>Modo de cámara</translation>
    </message>
    <message>
        <source>SHUTTER SPEED</source>
        <translation>OBTURACIÓN</translation>
    </message>
    <message>
        <source>APERTURE</source>
        <translation>APERTURA</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>EXPOSURE</source>
        <translation>EXPOSICIÓN</translation>
    </message>
    <message>
        <source>LIVE OFFSET</source>
        <translation>DESF. VISTA</translation>
    </message>
    <message>
        <source>Live View Offset</source>
        <translation>Desfase de la vista en directo</translation>
    </message>
    <message>
        <source>WHITE BALANCE</source>
        <translation>BAL. BLANCOS</translation>
    </message>
    <message>
        <source>KELVIN</source>
        <translation>KELVIN</translation>
    </message>
    <message>
        <source>PICTURE STYLE</source>
        <translation>ESTILO IMAGEN</translation>
    </message>
    <message>
        <source>IMAGE QUALITY</source>
        <translation>CALIDAD IMAGEN</translation>
    </message>
    <message>
        <source>Zoom in to check focus</source>
        <translation>Ampliar para comprobar el enfoque</translation>
    </message>
    <message>
        <source>Set focus check location</source>
        <translation>Definir la zona de comprobación del enfoque</translation>
    </message>
    <message>
        <source>Test Shot</source>
        <translation>Foto de prueba</translation>
    </message>
    <message>
        <source>Manual Focus</source>
        <translation>Enfoque manual</translation>
    </message>
    <message>
        <source>Focus: </source>
        <translation>Enfoque: </translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Exposición manual</translation>
    </message>
    <message>
        <source>Exposure: </source>
        <translation>Exposición: </translation>
    </message>
    <message>
        <source>Brightness: </source>
        <translation>Brillo: </translation>
    </message>
    <message>
        <source>Contrast: </source>
        <translation>Contraste: </translation>
    </message>
    <message>
        <source>Gain: </source>
        <translation>Ganancia: </translation>
    </message>
    <message>
        <source>Saturation: </source>
        <translation>Saturación: </translation>
    </message>
    <message>
        <source>Manual White Balance</source>
        <translation>Balance de blancos manual</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp.: </translation>
    </message>
    <message>
        <source>Sharpness: </source>
        <translation>Nitidez: </translation>
    </message>
    <message>
        <source>Backlight Compensation</source>
        <translation>Compensación de contraluz</translation>
    </message>
    <message>
        <source>Image adjust</source>
        <translation>Ajuste de imagen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Blanco &amp; negro</translation>
    </message>
    <message>
        <source>Color type:</source>
        <translation>Tipo de color:</translation>
    </message>
    <message>
        <source>Capture Review Time</source>
        <translation>Tiempo de revisión de capturas</translation>
    </message>
    <message>
        <source>Review Time: </source>
        <translation>Tiempo de revisión: </translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustación (chroma key)</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Tomar el color clave del visor o de la interfaz.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Cuentagotas</translation>
    </message>
    <message>
        <source>Key Color:</source>
        <translation>Color clave:</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerancia:</translation>
    </message>
    <message>
        <source>Softness:</source>
        <translation>Suavidad:</translation>
    </message>
    <message>
        <source>Time Lapse</source>
        <translation>Time-lapse</translation>
    </message>
    <message>
        <source>Interval (sec): </source>
        <translation>Intervalo (s): </translation>
    </message>
    <message>
        <source>Blackout all Screens</source>
        <translation>Oscurecer todas las pantallas</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>Pantalla 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>Pantalla 2</translation>
    </message>
    <message>
        <source>Screen 3</source>
        <translation>Pantalla 3</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>No camera detected.</source>
        <translation>No se detectó ninguna cámara.</translation>
    </message>
    <message>
        <source>No camera detected</source>
        <translation>No se detectó ninguna cámara</translation>
    </message>
    <message>
        <source>- Select camera -</source>
        <translation>- Elegir cámara -</translation>
    </message>
    <message>
        <source>Stop Live View</source>
        <translation>Detener vista en directo</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation>Modo: %1</translation>
    </message>
    <message>
        <source>insert webcam name here</source>
        <translation>nombre de la webcam</translation>
    </message>
    <message>
        <source>Mode: %1 - Battery: %2</source>
        <translation>Modo: %1 - Batería: %2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Sin sonido</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Choose or record the sound heard while the frames play.</source>
        <translation>Elige o graba el sonido que se oye mientras se reproducen los fotogramas.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Play the frames without a sound.</source>
        <translation>Reproducir los fotogramas sin sonido.</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Volumen del sonido</translation>
    </message>
    <message>
        <source>Volume: </source>
        <translation>Volumen: </translation>
    </message>
    <message>
        <source>it is too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>es demasiado largo, el programa guarda como máximo 2 GB de un sonido (unos 100 minutos en estéreo a 44 100 Hz)</translation>
    </message>
    <message>
        <source>its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>su frecuencia de muestreo está fuera de 1.000 a 384.000 Hz</translation>
    </message>
    <message>
        <source>it is damaged: its header promises more sound than the file holds</source>
        <translation>está dañado: su cabecera promete más sonido del que contiene el archivo</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>no contiene sonido</translation>
    </message>
    <message>
        <source>it is not a WAV file the program reads</source>
        <translation>no es un archivo WAV que el programa lea</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 no se puede reproducir: %2</translation>
    </message>
</context>
<context>
    <name>StopMotionControls</name>
    <message>
        <source>Stop Motion controls</source>
        <translation>Controles de stop motion</translation>
    </message>
    <message>
        <source>Capture, live-view onion, and preview quality controls.</source>
        <translation>Controles de captura, papel cebolla sobre la vista en directo y calidad de la vista previa.</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame</source>
        <translation>Capturar el fotograma actual de la vista en directo / de la cámara</translation>
    </message>
    <message>
        <source>Previous capture opacity over live view (higher = stronger onion)</source>
        <translation>Opacidad de la captura anterior sobre la vista en directo (más alto = papel cebolla más marcado)</translation>
    </message>
    <message>
        <source>Start Capturing</source>
        <translation>Iniciar captura</translation>
    </message>
    <message>
        <source>Stop Capturing</source>
        <translation>Detener captura</translation>
    </message>
</context>
<context>
    <name>StopMotionSession</name>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… y %n más</numerusform>
            <numerusform>… y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Captures Not Moved</source>
        <translation>Capturas no movidas</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>No se pudo mover %n archivo de captura junto al proyecto, a «%1». Se queda en «%2»:
%3</numerusform>
            <numerusform>No se pudieron mover %n archivos de captura junto al proyecto, a «%1». Se quedan en «%2»:
%3</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved Stop Motion Captures</source>
        <translation>Capturas de stop motion sin guardar</translation>
    </message>
    <message>
        <source>An earlier run of the program ended while an unsaved project had stop-motion captures. Save them into this new project, discard them, or cancel to keep them for later?</source>
        <translation>Una ejecución anterior del programa terminó mientras un proyecto sin guardar tenía capturas de stop motion. ¿Guardarlas en este proyecto nuevo, descartarlas, o cancelar para conservarlas para más adelante?</translation>
    </message>
    <message>
        <source>Captures Not Copied</source>
        <translation>Capturas no copiadas</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>%n archivo de captura no se pudo copiar en la carpeta de capturas del proyecto «%1», así que el proyecto no se guardó allí. Sigue como estaba, con sus capturas en «%2»:
%3</numerusform>
            <numerusform>%n archivos de captura no se pudieron copiar en la carpeta de capturas del proyecto «%1», así que el proyecto no se guardó allí. Sigue como estaba, con sus capturas en «%2»:
%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved back from &quot;%1&quot; after the failed save. They stay there:
%2</source>
        <translation>
            <numerusform>No se pudo devolver %n archivo de captura desde «%1» tras el fallo al guardar. Se queda allí:
%2</numerusform>
            <numerusform>No se pudieron devolver %n archivos de captura desde «%1» tras el fallo al guardar. Se quedan allí:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The captures in &quot;%1&quot; could not be taken into this project: the folder is in use or not a private folder of yours. They stay there.</source>
        <translation>Las capturas de «%1» no se pudieron incorporar a este proyecto: la carpeta está en uso o no es una carpeta privada suya. Se quedan allí.</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not join this project: another has the same name. They stay where they are and are offered again at the next start:
%1</source>
        <translation>
            <numerusform>%n archivo de captura no se pudo añadir a este proyecto: ya existe otro con el mismo nombre. Se queda donde está y se volverá a ofrecer en el próximo inicio:
%1</numerusform>
            <numerusform>%n archivos de captura no se pudieron añadir a este proyecto: ya existen otros con el mismo nombre. Se quedan donde están y se volverán a ofrecer en el próximo inicio:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The capture files could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;.</source>
        <translation>Los archivos de captura no se pudieron mover junto al proyecto a «%1». Siguen en «%2».</translation>
    </message>
    <message>
        <source>The capture files could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;.</source>
        <translation>Los archivos de captura no se pudieron copiar a la carpeta de capturas del proyecto «%1», así que el proyecto no se guardó allí. Sigue como estaba, con sus capturas en «%2».</translation>
    </message>
</context>
<context>
    <name>StopMotionTestShotsPage</name>
    <message>
        <source>Width: %1</source>
        <translation>Ancho: %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Alto: %1</translation>
    </message>
    <message>
        <source>Aperture: %1</source>
        <translation>Apertura: %1</translation>
    </message>
    <message>
        <source>Shutter Speed: %1</source>
        <translation>Velocidad de obturación: %1</translation>
    </message>
    <message>
        <source>ISO: %1</source>
        <translation>ISO: %1</translation>
    </message>
    <message>
        <source>Picture Style: %1</source>
        <translation>Estilo de imagen: %1</translation>
    </message>
    <message>
        <source>Image Quality: %1</source>
        <translation>Calidad de imagen: %1</translation>
    </message>
    <message>
        <source>White Balance: %1</source>
        <translation>Balance de blancos: %1</translation>
    </message>
    <message>
        <source>Color Temperature: %1</source>
        <translation>Temperatura de color: %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushLibrary</name>
    <message>
        <source>Copy of %1</source>
        <translation>Copia de %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushPanelWidget</name>
    <message>
        <source>Drag to reorder. Right-click for preset actions.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Arrastrar para reordenar. Clic derecho para las acciones del preajuste.
Control+clic o Mayúsculas+clic para seleccionar varios; luego, clic derecho para eliminar.</translation>
    </message>
    <message>
        <source>Right-click to delete this custom stamp.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Clic derecho para eliminar este sello personalizado.
Control+clic o Mayúsculas+clic para seleccionar varios; luego, clic derecho para eliminar.</translation>
    </message>
    <message>
        <source>Delete %1 Selected Presets…</source>
        <translation>Eliminar los %1 preajustes seleccionados…</translation>
    </message>
    <message>
        <source>Update with Current Settings</source>
        <translation>Actualizar con los ajustes actuales</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Cambiar nombre…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Export preset…</source>
        <translation>Exportar preajuste…</translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation>Eliminar…</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Cambiar nombre del preajuste</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Eliminar preajuste</translation>
    </message>
    <message>
        <source>Delete preset &quot;%1&quot;?</source>
        <translation>¿Eliminar el preajuste «%1»?</translation>
    </message>
    <message>
        <source>%1 presets</source>
        <translation>%1 preajustes</translation>
    </message>
    <message>
        <source>Delete Presets</source>
        <translation>Eliminar preajustes</translation>
    </message>
    <message>
        <source>Delete %1 selected presets?

%2</source>
        <translation>¿Eliminar los %1 preajustes seleccionados?

%2</translation>
    </message>
    <message>
        <source>Export Brush Preset</source>
        <translation>Exportar preajuste de pincel</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush);;All files (*)</source>
        <translation>Paquetes de pinceles (*.vkbrush);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Delete %1 Selected Custom Stamps…</source>
        <translation>Eliminar los %1 sellos personalizados seleccionados…</translation>
    </message>
    <message>
        <source>Delete custom stamp…</source>
        <translation>Eliminar sello personalizado…</translation>
    </message>
    <message>
        <source>Delete custom stamp &quot;%1&quot;?

This removes the imported PNG(s) from your library and any saved presets that use this stamp. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>¿Eliminar el sello personalizado «%1»?

Esto quita los PNG importados de su biblioteca y todos los preajustes guardados que usan este sello. Los trazos que ya están en este proyecto conservan su copia incrustada al guardar el archivo.</translation>
    </message>
    <message>
        <source>Delete Custom Stamp</source>
        <translation>Eliminar sello personalizado</translation>
    </message>
    <message>
        <source>%1 custom stamps</source>
        <translation>%1 sellos personalizados</translation>
    </message>
    <message>
        <source>Delete %1 selected custom stamps?

%2

This removes the imported PNG(s) from your library and any saved presets that use them. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>¿Eliminar los %1 sellos personalizados seleccionados?

%2

Esto quita los PNG importados de su biblioteca y todos los preajustes guardados que los usan. Los trazos que ya están en este proyecto conservan su copia incrustada al guardar el archivo.</translation>
    </message>
    <message>
        <source>Delete Custom Stamps</source>
        <translation>Eliminar sellos personalizados</translation>
    </message>
    <message>
        <source>Could not delete: %1</source>
        <translation>No se pudo eliminar: %1</translation>
    </message>
    <message>
        <source>The brush library could not be saved.</source>
        <translation>No se pudo guardar la biblioteca de pinceles.</translation>
    </message>
    <message>
        <source>Import Brush Pack</source>
        <translation>Importar paquete de pinceles</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush *.abr);;Brush packs (*.vkbrush);;Adobe brush presets (*.abr);;All files (*)</source>
        <translation>Paquetes de pinceles (*.vkbrush *.abr);;Paquetes de pinceles (*.vkbrush);;Preajustes de pinceles de Adobe (*.abr);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>%1

The stamps and textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Los sellos y texturas que trajo este paquete se pueden usar hasta que se cierre Vellumkin, pero faltarán la próxima vez que se inicie.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>Preajustes importados: %1.

%2</translation>
    </message>
    <message>
        <source>No brush presets were imported.</source>
        <translation>No se importó ningún preajuste de pincel.</translation>
    </message>
    <message>
        <source>Import Stamp Images</source>
        <translation>Importar imágenes de sello</translation>
    </message>
    <message>
        <source>PNG images (*.png);;All files (*)</source>
        <translation>Imágenes PNG (*.png);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Import Custom Stamp</source>
        <translation>Importar sello personalizado</translation>
    </message>
    <message>
        <source>%1

The stamp can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

El sello se puede usar hasta que se cierre Vellumkin, pero faltará la próxima vez que se inicie.</translation>
    </message>
    <message>
        <source>Imported 1 stamp variant.</source>
        <translation>1 variante de sello importada.</translation>
    </message>
    <message>
        <source>Imported %1 stamp variants.</source>
        <translation>%1 variantes de sello importadas.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Separación</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Scatter</source>
        <translation>Dispersión</translation>
    </message>
    <message>
        <source>Angle jitter</source>
        <translation>Var. ángulo</translation>
    </message>
    <message>
        <source>Scale jitter</source>
        <translation>Var. escala</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>Hue jitter</source>
        <translation>Var. tono</translation>
    </message>
    <message>
        <source>Light jitter</source>
        <translation>Var. luz</translation>
    </message>
    <message>
        <source>Sat jitter</source>
        <translation>Var. satur.</translation>
    </message>
    <message>
        <source>Alpha jitter</source>
        <translation>Var. alfa</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>End fade</source>
        <translation>Fundido final</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Reset brush settings to defaults</source>
        <translation>Restablecer los ajustes del pincel a sus valores predeterminados</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Save the current brush settings as a named preset</source>
        <translation>Guardar los ajustes actuales del pincel como preajuste con nombre</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Import PNG images as a custom stamp brush</source>
        <translation>Importar imágenes PNG como pincel de sello personalizado</translation>
    </message>
    <message>
        <source>Image stamp</source>
        <translation>Sello de imagen</translation>
    </message>
    <message>
        <source>Import a brush preset or library pack (.vkbrush or Adobe .abr)</source>
        <translation>Importar un preajuste de pincel o un paquete de biblioteca (.vkbrush o Adobe .abr)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export the current brush and its settings</source>
        <translation>Exportar el pincel actual y sus ajustes</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Show or hide brush adjustment controls</source>
        <translation>Mostrar u ocultar los controles de ajuste del pincel</translation>
    </message>
    <message>
        <source>Adjust brush</source>
        <translation>Ajustar pincel</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Follow stroke</source>
        <translation>Seguir el trazo</translation>
    </message>
    <message>
        <source>Lock to stroke</source>
        <translation>Fijar al trazo</translation>
    </message>
    <message>
        <source>Save Brush Preset</source>
        <translation>Guardar preajuste de pincel</translation>
    </message>
    <message>
        <source>Brush Library</source>
        <translation>Biblioteca de pinceles</translation>
    </message>
    <message>
        <source>Importing brushes…</source>
        <translation>Importando pinceles…</translation>
    </message>
    <message>
        <source>Export All Presets…</source>
        <translation>Exportar todos los preajustes…</translation>
    </message>
    <message>
        <source>Export Brush Library</source>
        <translation>Exportar biblioteca de pinceles</translation>
    </message>
    <message>
        <source>Imported %1 preset(s); %2 could not be imported.</source>
        <translation>Preajustes importados: %1; no se pudieron importar: %2.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s), %2 texture(s) and no presets.</source>
        <translation>Se importaron %1 sello(s), %2 textura(s) y ningún ajuste preestablecido.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s) and no presets.</source>
        <translation>Se importaron %1 sello(s) y ningún ajuste preestablecido.</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>Se importaron %1 textura(s) y ningún ajuste preestablecido.</translation>
    </message>
</context>
<context>
    <name>SwatchEditorPopup</name>
    <message>
        <source>Swatch name</source>
        <translation>Nombre de la muestra</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Edit swatch: %1</source>
        <translation>Editar muestra: %1</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
</context>
<context>
    <name>TemporaryCaptureRoot</name>
    <message>
        <source>The folder for captures of unsaved projects &quot;%1&quot; is not a private folder of yours (it is a link, belongs to someone else or is open to others).</source>
        <translation>La carpeta de capturas de proyectos sin guardar «%1» no es una carpeta privada suya (es un enlace, pertenece a otra persona o está abierta a otros).</translation>
    </message>
    <message>
        <source>The folder for captures of unsaved projects &quot;%1&quot; was replaced by something that is not a private folder.</source>
        <translation>La carpeta de capturas de proyectos sin guardar «%1» se sustituyó por algo que no es una carpeta privada.</translation>
    </message>
    <message>
        <source>No folder for captures of unsaved projects could be made in &quot;%1&quot;.</source>
        <translation>No se pudo crear ninguna carpeta para las capturas de proyectos sin guardar en «%1».</translation>
    </message>
</context>
<context>
    <name>TextPopup</name>
    <message>
        <source>Add Text</source>
        <translation>Añadir texto</translation>
    </message>
    <message>
        <source>Text: </source>
        <translation>Texto: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>Timeline panel containing the frame strip.</source>
        <translation>Panel Línea de tiempo con la tira de fotogramas.</translation>
    </message>
</context>
<context>
    <name>TimelineSections</name>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>La miniatura del fotograma %1 es demasiado grande para un archivo tan pequeño.</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Tools toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Tool buttons for selecting the current editing mode.</source>
        <translation>Botones de herramientas para elegir el modo de edición actual.</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>Rellenos</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figura</translation>
    </message>
    <message>
        <source>To Intersection</source>
        <translation>Hasta la intersección</translation>
    </message>
    <message>
        <source>Eraser removal mode</source>
        <translation>Modo de eliminación del borrador</translation>
    </message>
    <message>
        <source>Eraser mode</source>
        <translation>Modo del borrador</translation>
    </message>
    <message>
        <source>Standard: trim lines and subtract from fills. Lines: trim unfilled strokes only. Fills: subtract from filled shapes only. Segment: remove whole intersected segments. Figure: remove whole figures touched by the eraser. To Intersection: erase the whole stroke or segment span back to its nearest crossing with other ink.</source>
        <translation>Estándar: recorta las líneas y resta de los rellenos. Líneas: recorta solo los trazos sin relleno. Rellenos: resta solo de las formas rellenas. Segmento: quita los segmentos cruzados enteros. Figura: quita las figuras enteras que toque el borrador. Hasta la intersección: borra todo el trazo o el tramo de segmento hasta su cruce más cercano con otra tinta.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Barra de herramientas superior</translation>
    </message>
    <message>
        <source>Application menu bar and contextual drawing options.</source>
        <translation>Barra de menús de la aplicación y opciones de dibujo contextuales.</translation>
    </message>
    <message>
        <source>Application menu bar</source>
        <translation>Barra de menús de la aplicación</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Grosor: </translation>
    </message>
    <message>
        <source>Precision: </source>
        <translation>Precisión: </translation>
    </message>
    <message>
        <source>Smoothing: </source>
        <translation>Suavizado: </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Color: </translation>
    </message>
    <message>
        <source>Set segment or brush thickness ([ / ])</source>
        <translation>Definir el grosor del segmento o del pincel ([ / ])</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Adjusts the active segment or brush thickness. Use [ and ] to change size.</source>
        <translation>Ajusta el grosor del segmento activo o del pincel. Use [ y ] para cambiar el tamaño.</translation>
    </message>
    <message>
        <source>Set draw precision</source>
        <translation>Definir la precisión del dibujo</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Precisión</translation>
    </message>
    <message>
        <source>Adjusts drawing precision for the draw tool.</source>
        <translation>Ajusta la precisión de la herramienta Dibujo.</translation>
    </message>
    <message>
        <source>Smooth variable-width stroke transitions</source>
        <translation>Suavizar las transiciones de los trazos de grosor variable</translation>
    </message>
    <message>
        <source>Stroke smoothing</source>
        <translation>Suavizado del trazo</translation>
    </message>
    <message>
        <source>Adjusts smoothing used when building draw-stroke outlines.</source>
        <translation>Ajusta el suavizado que se usa al construir los contornos de los trazos dibujados.</translation>
    </message>
    <message>
        <source>Stabilize: </source>
        <translation>Estabilizar: </translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake</source>
        <translation>Reducir los temblores del lápiz y de la mano</translation>
    </message>
    <message>
        <source>Stabilization</source>
        <translation>Estabilización</translation>
    </message>
    <message>
        <source>Applies Gaussian smoothing to raw stroke points to reduce jitter.</source>
        <translation>Aplica un suavizado gaussiano a los puntos brutos del trazo para reducir los temblores.</translation>
    </message>
    <message>
        <source>Snap the brush to nearby strokes. Alt temporarily inverts. Release near the start to close the stroke.</source>
        <translation>Ajustar el pincel a los trazos cercanos. Alt lo invierte temporalmente. Suelte cerca del inicio para cerrar el trazo.</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Snaps the Draw brush to nearby existing strokes and can close a stroke on itself.</source>
        <translation>Ajusta el pincel Dibujo a los trazos existentes cercanos y puede cerrar un trazo sobre sí mismo.</translation>
    </message>
    <message>
        <source>Snap distance in screen pixels. Smaller values require a closer approach.</source>
        <translation>Distancia de ajuste en píxeles de pantalla. Los valores pequeños exigen acercarse más.</translation>
    </message>
    <message>
        <source>Snap distance</source>
        <translation>Distancia de ajuste</translation>
    </message>
    <message>
        <source>How close the pen must be to snap to a nearby stroke or to close on itself.</source>
        <translation>A qué distancia debe estar el lápiz para ajustarse a un trazo cercano o cerrarse sobre sí mismo.</translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake while erasing</source>
        <translation>Reducir los temblores del lápiz y de la mano al borrar</translation>
    </message>
    <message>
        <source>Eraser stabilization</source>
        <translation>Estabilización del borrador</translation>
    </message>
    <message>
        <source>Trails the eraser behind the cursor to smooth hand shake in real time.</source>
        <translation>Hace que el borrador siga al cursor con retraso para suavizar los temblores de la mano en tiempo real.</translation>
    </message>
    <message>
        <source>IK Length: </source>
        <translation>Longitud IK: </translation>
    </message>
    <message>
        <source>IK chain length (Alt: full chain)</source>
        <translation>Longitud de la cadena IK (Alt: cadena completa)</translation>
    </message>
    <message>
        <source>IK chain length</source>
        <translation>Longitud de la cadena IK</translation>
    </message>
    <message>
        <source>Sets how many parent segments are included in a normal IK drag. Alt still uses the full chain.</source>
        <translation>Define cuántos segmentos padre se incluyen en un arrastre IK normal. Alt sigue usando la cadena completa.</translation>
    </message>
    <message>
        <source>Reach: </source>
        <translation>Alcance: </translation>
    </message>
    <message>
        <source>How far apart clips can be before a placeholder bone is created. Increase this for wide figures such as broad shoulders.</source>
        <translation>A qué distancia pueden estar los clips antes de crear un hueso de enlace. Auméntelo para figuras anchas, como unos hombros amplios.</translation>
    </message>
    <message>
        <source>Placeholder reach</source>
        <translation>Alcance de enlace</translation>
    </message>
    <message>
        <source>Sets the maximum distance for creating placeholder bones between clips in the Handles tool.</source>
        <translation>Define la distancia máxima para crear huesos de enlace entre clips en la herramienta Tiradores.</translation>
    </message>
    <message>
        <source>Stroke color</source>
        <translation>Color del trazo</translation>
    </message>
    <message>
        <source>Opens the color picker for the active stroke or polyfill color.</source>
        <translation>Abre el selector de color para el color activo del trazo o del relleno poligonal.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Color de relleno</translation>
    </message>
    <message>
        <source>Opens the color picker for the active fill color.</source>
        <translation>Abre el selector de color para el color de relleno activo.</translation>
    </message>
    <message>
        <source>Remove Last Point</source>
        <translation>Quitar último punto</translation>
    </message>
    <message>
        <source>Remove the most recently added polyfill point</source>
        <translation>Quitar el último punto añadido al relleno poligonal</translation>
    </message>
    <message>
        <source>Remove last polyfill point</source>
        <translation>Quitar el último punto del relleno poligonal</translation>
    </message>
    <message>
        <source>Finalize Polyfill</source>
        <translation>Terminar relleno poligonal</translation>
    </message>
    <message>
        <source>Create the current polyfill from the selected points</source>
        <translation>Crear el relleno poligonal actual a partir de los puntos seleccionados</translation>
    </message>
    <message>
        <source>Finalize polyfill</source>
        <translation>Terminar relleno poligonal</translation>
    </message>
    <message>
        <source>Add Bone</source>
        <translation>Añadir hueso</translation>
    </message>
    <message>
        <source>Drag on the picture to pull out a bone. Drag the white root joint to move the root.</source>
        <translation>Arrastre sobre la imagen para sacar un hueso. Arrastre la articulación raíz blanca para mover la raíz.</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Recto</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>Curvo</translation>
    </message>
    <message>
        <source>Use straight bones or smooth curved guides for this image or clip</source>
        <translation>Usar huesos rectos o guías curvas suaves para esta imagen o clip</translation>
    </message>
    <message>
        <source>Bone chain mode</source>
        <translation>Modo de cadena de huesos</translation>
    </message>
    <message>
        <source>Flexi</source>
        <translation>Flexi</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Which style deform to use. Flexi is great for drawings. Image deforms images better.</source>
        <translation>Qué tipo de deformación usar. Flexi es ideal para dibujos. Imagen deforma mejor las imágenes.</translation>
    </message>
    <message>
        <source>Mesh solver</source>
        <translation>Solucionador de malla</translation>
    </message>
    <message>
        <source>Reset Curves</source>
        <translation>Restablecer curvas</translation>
    </message>
    <message>
        <source>Restore automatic curved-bone handles for the entire skeleton</source>
        <translation>Restaurar los tiradores automáticos de los huesos curvos en todo el esqueleto</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete the selected bone and attach its children to the bone&apos;s parent</source>
        <translation>Eliminar el hueso seleccionado y unir sus hijos al padre del hueso</translation>
    </message>
    <message>
        <source>Delete Children</source>
        <translation>Eliminar con hijos</translation>
    </message>
    <message>
        <source>Delete the selected bone and its skeleton descendants</source>
        <translation>Eliminar el hueso seleccionado y sus descendientes en el esqueleto</translation>
    </message>
    <message>
        <source>Paint Rigid</source>
        <translation>Pintar rigidez</translation>
    </message>
    <message>
        <source>Paint parts of this image or clip that keep their shape in the mesh solve. Flex clears that paint.</source>
        <translation>Pintar las partes de esta imagen o clip que conservan su forma al resolver la malla. Flexible borra esa pintura.</translation>
    </message>
    <message>
        <source>Flex</source>
        <translation>Flexible</translation>
    </message>
    <message>
        <source>The brush clears painted rigidity, so that area can bend again.</source>
        <translation>El pincel borra la rigidez pintada, para que esa zona pueda volver a doblarse.</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Tamaño: </translation>
    </message>
    <message>
        <source>Rigidity brush size in picture pixels.</source>
        <translation>Tamaño del pincel de rigidez en píxeles de la imagen.</translation>
    </message>
    <message>
        <source>Rigidity brush size</source>
        <translation>Tamaño del pincel de rigidez</translation>
    </message>
    <message>
        <source>Edge: </source>
        <translation>Arista: </translation>
    </message>
    <message>
        <source>Triangle size for the selected image or clip, in picture pixels. Smaller edges follow bends more closely. Other meshes on the frame keep their own size.</source>
        <translation>Tamaño de los triángulos para la imagen o el clip seleccionado, en píxeles de la imagen. Las aristas más pequeñas siguen mejor las curvaturas. Las demás mallas del fotograma conservan su propio tamaño.</translation>
    </message>
    <message>
        <source>Mesh edge length</source>
        <translation>Longitud de arista de la malla</translation>
    </message>
    <message>
        <source>Bone edits change the current frame, or every selected frame. Right-click to apply the rig to other frames.</source>
        <translation>Las ediciones de huesos cambian el fotograma actual o cada fotograma seleccionado. Clic derecho para aplicar el rig a otros fotogramas.</translation>
    </message>
    <message>
        <source>Cancel Polyfill</source>
        <translation>Cancelar relleno poligonal</translation>
    </message>
    <message>
        <source>Cancel the current polyfill creation</source>
        <translation>Cancelar la creación del relleno poligonal en curso</translation>
    </message>
    <message>
        <source>Cancel polyfill</source>
        <translation>Cancelar relleno poligonal</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Solo Rotate</source>
        <translation>Girar solo</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Move tool drag mode</source>
        <translation>Modo de arrastre de la herramienta Mover</translation>
    </message>
    <message>
        <source>Move drag mode</source>
        <translation>Modo de arrastre</translation>
    </message>
    <message>
        <source>Move translates the selection. Rotate latches figure rotation (like holding Shift). Solo rotates the selected segment without its children (like holding Alt and Shift). Free moves a segment endpoint with length and rotation (like right-dragging).</source>
        <translation>Mover desplaza la selección. Girar bloquea la rotación de la figura (como mantener Mayúsculas). Girar solo gira el segmento seleccionado sin sus hijos (como mantener Alt y Mayúsculas). Libre mueve el extremo de un segmento con longitud y rotación (como arrastrar con el botón derecho).</translation>
    </message>
    <message>
        <source>Split Figure</source>
        <translation>Dividir figura</translation>
    </message>
    <message>
        <source>Split segment into new figure</source>
        <translation>Separar el segmento en una figura nueva</translation>
    </message>
    <message>
        <source>Split figure</source>
        <translation>Dividir figura</translation>
    </message>
    <message>
        <source>Breaks the selected segment branch away from the current figure into a new figure.</source>
        <translation>Separa la rama del segmento seleccionado de la figura actual y crea con ella una figura nueva.</translation>
    </message>
    <message>
        <source>Set Temp Root</source>
        <translation>Raíz temporal</translation>
    </message>
    <message>
        <source>Set temporary figure root</source>
        <translation>Definir la raíz temporal de la figura</translation>
    </message>
    <message>
        <source>Set temp root</source>
        <translation>Definir raíz temporal</translation>
    </message>
    <message>
        <source>Sets or clears the temporary root used for figure movement and IK.</source>
        <translation>Define o quita la raíz temporal que se usa para mover la figura y para la IK.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Cambiar raíz</translation>
    </message>
    <message>
        <source>Make the selected segment the figure&apos;s permanent root</source>
        <translation>Hacer del segmento seleccionado la raíz permanente de la figura</translation>
    </message>
    <message>
        <source>Change root</source>
        <translation>Cambiar raíz</translation>
    </message>
    <message>
        <source>Permanently changes the figure&apos;s root to the selected segment, rebuilding the parent chain (same as Ctrl+Alt+click).</source>
        <translation>Cambia de forma permanente la raíz de la figura al segmento seleccionado y reconstruye la cadena de padres (igual que Control+Alt+clic).</translation>
    </message>
    <message>
        <source>Convert selected point to a sharp corner</source>
        <translation>Convertir el punto seleccionado en una esquina aguda</translation>
    </message>
    <message>
        <source>Make sharp</source>
        <translation>Esquina aguda</translation>
    </message>
    <message>
        <source>Convert selected point to a smooth curve from neighboring points</source>
        <translation>Convertir el punto seleccionado en una curva suave según los puntos vecinos</translation>
    </message>
    <message>
        <source>Make smooth</source>
        <translation>Suavizar</translation>
    </message>
    <message>
        <source>Unlock handles so they can be moved independently</source>
        <translation>Desbloquear los tiradores para moverlos por separado</translation>
    </message>
    <message>
        <source>Break handles</source>
        <translation>Romper tiradores</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segmentos</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dibujos</translation>
    </message>
    <message>
        <source>Edit tool selection</source>
        <translation>Selección de la herramienta Edición</translation>
    </message>
    <message>
        <source>Edit selection mode</source>
        <translation>Modo de selección de Edición</translation>
    </message>
    <message>
        <source>All selects segment handles and drawings. Segments selects joints, roots, bend dots, and ellipse handles. Drawings selects strokes, their points, and Bezier handles.</source>
        <translation>Todo selecciona los tiradores de los segmentos y los dibujos. Segmentos selecciona articulaciones, raíces, puntos de curvatura y tiradores de elipse. Dibujos selecciona trazos, sus puntos y los tiradores Bézier.</translation>
    </message>
    <message>
        <source>Hole Shapes</source>
        <translation>Formas huecas</translation>
    </message>
    <message>
        <source>Cut interior shapes as holes</source>
        <translation>Recortar las formas interiores como huecos</translation>
    </message>
    <message>
        <source>Hole shapes</source>
        <translation>Formas huecas</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool cuts enclosed interior shapes out of the generated fill.</source>
        <translation>Si está activado, la herramienta Bote recorta del relleno generado las formas interiores cerradas.</translation>
    </message>
    <message>
        <source>All Strokes</source>
        <translation>Todos los trazos</translation>
    </message>
    <message>
        <source>Count every stroke as a fill boundary</source>
        <translation>Contar cada trazo como límite del relleno</translation>
    </message>
    <message>
        <source>All strokes</source>
        <translation>Todos los trazos</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool treats every stroke as a barrier, including zero-width ink and sculpt-pinched sections, so fills do not leak through them.</source>
        <translation>Si está activado, la herramienta Bote trata cada trazo como una barrera, incluida la tinta de grosor cero y las partes pellizcadas al esculpir, para que los rellenos no se escapen.</translation>
    </message>
    <message>
        <source>Gap Size: </source>
        <translation>Tamaño de hueco: </translation>
    </message>
    <message>
        <source>Bridge small openings in linework so the fill doesn&apos;t leak out</source>
        <translation>Cerrar las pequeñas aberturas del trazado para que el relleno no se escape</translation>
    </message>
    <message>
        <source>Gap size</source>
        <translation>Tamaño de hueco</translation>
    </message>
    <message>
        <source>Closes gaps up to this size in nearby linework before filling, so the bucket tool can still find an enclosed area across small openings.</source>
        <translation>Cierra huecos de hasta este tamaño en el trazado cercano antes de rellenar, para que la herramienta Bote encuentre una zona cerrada a pesar de pequeñas aberturas.</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Agarrar</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Empujar</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Sculpt mode: grab, push, smooth, noise</source>
        <translation>Modo de esculpir: agarrar, empujar, suavizar, ruido</translation>
    </message>
    <message>
        <source>Sculpt mode</source>
        <translation>Modo de esculpir</translation>
    </message>
    <message>
        <source>Draw Connected</source>
        <translation>Dibujo conectado</translation>
    </message>
    <message>
        <source>Combine the next strokes into one drawing. Finish or Esc ends it — it does not stay on.</source>
        <translation>Combinar los trazos siguientes en un solo dibujo. Terminar o Escape lo finaliza; no se queda activado.</translation>
    </message>
    <message>
        <source>Starts a one-time multi-stroke drawing. Later strokes join the same figure until you press Finish or Escape.</source>
        <translation>Inicia un dibujo de varios trazos de una sola vez. Los trazos posteriores se unen a la misma figura hasta que pulse Terminar o Escape.</translation>
    </message>
    <message>
        <source>Inherit attached figure values</source>
        <translation>Heredar los valores de la figura enganchada</translation>
    </message>
    <message>
        <source>Inherit attached figure stroke</source>
        <translation>Heredar el trazo de la figura enganchada</translation>
    </message>
    <message>
        <source>When enabled, attached line and circle tools inherit stroke values from the existing figure.</source>
        <translation>Si está activado, las herramientas Línea y Círculo enganchadas a una figura heredan los valores de trazo de la figura existente.</translation>
    </message>
    <message>
        <source>Relative Width</source>
        <translation>Grosor relativo</translation>
    </message>
    <message>
        <source>Scale width with shape size</source>
        <translation>Escalar el grosor con el tamaño de la forma</translation>
    </message>
    <message>
        <source>Relative width</source>
        <translation>Grosor relativo</translation>
    </message>
    <message>
        <source>When enabled, shape stroke width scales with the dragged bounding box size.</source>
        <translation>Si está activado, el grosor del trazo de la forma se escala con el tamaño del cuadro arrastrado.</translation>
    </message>
    <message>
        <source>Auto Curve</source>
        <translation>Curva automática</translation>
    </message>
    <message>
        <source>Infer smooth handles from the previous point direction</source>
        <translation>Deducir tiradores suaves a partir de la dirección del punto anterior</translation>
    </message>
    <message>
        <source>When enabled, new pen points get smooth Bezier handles automatically without click-drag.</source>
        <translation>Si está activado, los nuevos puntos de la pluma reciben automáticamente tiradores Bézier suaves sin hacer clic y arrastrar.</translation>
    </message>
    <message>
        <source>Curve: </source>
        <translation>Curva: </translation>
    </message>
    <message>
        <source>How strongly Auto Curve bends spans (0 = straight, 50 = default, 100 = very round)</source>
        <translation>Con qué fuerza curva Curva automática los tramos (0 = recto, 50 = predeterminado, 100 = muy redondo)</translation>
    </message>
    <message>
        <source>Auto Curve strength</source>
        <translation>Fuerza de Curva automática</translation>
    </message>
    <message>
        <source>Corner rounding: </source>
        <translation>Redondeo de esquinas: </translation>
    </message>
    <message>
        <source>Round corners (0 = sharp)</source>
        <translation>Redondear esquinas (0 = agudas)</translation>
    </message>
    <message>
        <source>Corner rounding</source>
        <translation>Redondeo de esquinas</translation>
    </message>
    <message>
        <source>Star points: </source>
        <translation>Puntas de la estrella: </translation>
    </message>
    <message>
        <source>Number of points on the star shape</source>
        <translation>Número de puntas de la estrella</translation>
    </message>
    <message>
        <source>Star points</source>
        <translation>Puntas de la estrella</translation>
    </message>
    <message>
        <source>Star indent: </source>
        <translation>Hendidura de la estrella: </translation>
    </message>
    <message>
        <source>Star indent depth (0 = regular)</source>
        <translation>Profundidad de la hendidura de la estrella (0 = regular)</translation>
    </message>
    <message>
        <source>Star indent</source>
        <translation>Hendidura de la estrella</translation>
    </message>
    <message>
        <source>Pen pressure</source>
        <translation>Presión del lápiz</translation>
    </message>
    <message>
        <source>Draw behind</source>
        <translation>Dibujar detrás</translation>
    </message>
    <message>
        <source>Fill the new circle or draw stroke</source>
        <translation>Rellenar el nuevo círculo o el trazo dibujado</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Con relleno</translation>
    </message>
    <message>
        <source>Toggles whether the active circle or draw shape is filled.</source>
        <translation>Activa o desactiva el relleno del círculo o de la forma dibujada activos.</translation>
    </message>
    <message>
        <source>Show segment nodes</source>
        <translation>Mostrar los nodos de los segmentos</translation>
    </message>
    <message>
        <source>Keyboard shortcuts (Settings)</source>
        <translation>Atajos de teclado (Preferencias)</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel the current attach figure workflow</source>
        <translation>Cancelar el enganche de figura en curso</translation>
    </message>
    <message>
        <source>Cancel attach figure</source>
        <translation>Cancelar enganche</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure attachment workflow.</source>
        <translation>Cancela el enganche de figura en dos pasos en curso.</translation>
    </message>
    <message>
        <source>Detach Figure</source>
        <translation>Desenganchar figura</translation>
    </message>
    <message>
        <source>Detach attached figure</source>
        <translation>Desenganchar la figura enganchada</translation>
    </message>
    <message>
        <source>Detach figure</source>
        <translation>Desenganchar figura</translation>
    </message>
    <message>
        <source>Detaches the figure attached to the selected segment or root.</source>
        <translation>Desengancha la figura enganchada al segmento o a la raíz seleccionados.</translation>
    </message>
    <message>
        <source>Attach Figure</source>
        <translation>Enganchar figura</translation>
    </message>
    <message>
        <source>Attach figure to another</source>
        <translation>Enganchar la figura a otra</translation>
    </message>
    <message>
        <source>Attach figure mode</source>
        <translation>Modo de enganchar figura</translation>
    </message>
    <message>
        <source>Starts a two-step attach mode for Move and IK. First click the root of the figure to attach, then click the target figure root or segment.</source>
        <translation>Inicia un modo de enganche en dos pasos para Mover e IK. Haga clic primero en la raíz de la figura que desea enganchar y luego en la raíz o en un segmento de la figura de destino.</translation>
    </message>
    <message>
        <source>Cancel the current join figures workflow</source>
        <translation>Cancelar la unión de figuras en curso</translation>
    </message>
    <message>
        <source>Cancel join figures</source>
        <translation>Cancelar unión</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure join workflow.</source>
        <translation>Cancela la unión de figuras en dos pasos en curso.</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Unir figuras</translation>
    </message>
    <message>
        <source>Join two figures into one</source>
        <translation>Unir dos figuras en una</translation>
    </message>
    <message>
        <source>Join figures mode</source>
        <translation>Modo de unir figuras</translation>
    </message>
    <message>
        <source>Starts a two-step join mode for Move and IK. First click the root of the figure to merge, then click the target figure root or segment to combine them into a single figure.</source>
        <translation>Inicia un modo de unión en dos pasos para Mover e IK. Haga clic primero en la raíz de la figura que desea fusionar y luego en la raíz o en un segmento de la figura de destino para combinarlas en una sola figura.</translation>
    </message>
    <message>
        <source>Clear Temp Root</source>
        <translation>Quitar raíz temp.</translation>
    </message>
    <message>
        <source>Clear the temporary root for the selected figure</source>
        <translation>Quitar la raíz temporal de la figura seleccionada</translation>
    </message>
    <message>
        <source>Clear temp root</source>
        <translation>Quitar raíz temporal</translation>
    </message>
    <message>
        <source>Strength: </source>
        <translation>Intensidad: </translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>Longitud: </translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Trazo: </translation>
    </message>
    <message>
        <source>Fill: </source>
        <translation>Relleno: </translation>
    </message>
    <message>
        <source>Draw behind (force fill to the back of the layer)</source>
        <translation>Dibujar detrás (lleva el relleno al fondo de la capa)</translation>
    </message>
    <message>
        <source>Rig: this frame</source>
        <translation>Rig: este fotograma</translation>
    </message>
    <message>
        <source>Rig: %1 frames</source>
        <translation>Rig: %1 fotogramas</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Abrir reciente</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>(No Recent Scenes)</source>
        <translation>(No hay escenas recientes)</translation>
    </message>
</context>
<context>
    <name>TurbulentDisplaceFxWidget</name>
    <message>
        <source>Turbulent Displace</source>
        <translation>Desplazamiento turbulento</translation>
    </message>
    <message>
        <source>Displacement</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Turbulent</source>
        <translation>Turbulento</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsión</translation>
    </message>
    <message>
        <source>Bulge</source>
        <translation>Abombado</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Desplazamiento X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Desplazamiento Y</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Velocidad X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Velocidad Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Complejidad</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Evolución</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Velocidad de evolución</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Semilla</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Fijar bordes</translation>
    </message>
</context>
<context>
    <name>TweenToFramePopup</name>
    <message>
        <source>Tween From Frame</source>
        <translation>Interpolar desde el fotograma</translation>
    </message>
    <message>
        <source>Include Tweened Frames</source>
        <translation>Incluir fotogramas interpolados</translation>
    </message>
    <message>
        <source>From Frame:</source>
        <translation>Desde el fotograma:</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolación:</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file is kept: nothing will be saved over it.</source>
        <translation>%1: no se pudo leer «%2». El archivo se conserva: no se guardará nada encima.</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file was kept as &quot;%3&quot;.</source>
        <translation>%1: no se pudo leer «%2». El archivo se conservó como «%3».</translation>
    </message>
    <message>
        <source>File Not Read</source>
        <translation>Archivo no leído</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. They stay in the list for a start that can read them.</source>
        <translation>%1: no se pudieron leer desde «%2». Siguen en la lista para un próximo inicio que pueda leerlos.</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>This figure is already attached to the target figure.</source>
        <translation>Esta figura ya está enganchada a la figura de destino.</translation>
    </message>
    <message>
        <source>Can&apos;t change the root node of a figure
while it is attached to another figure.</source>
        <translation>No se puede cambiar el nodo raíz de una figura
mientras está enganchada a otra figura.</translation>
    </message>
</context>
<context>
    <name>ValueWheelWidget</name>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>VhsSceneFxWidget</name>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <source>How solid the rolling snow bar is. Higher values fill it with static.</source>
        <translation>Lo sólida que es la barra de nieve que se desplaza. Los valores altos la llenan de estática.</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Banda</translation>
    </message>
    <message>
        <source>Height of the snow bar and of each staggered section, in pixels.</source>
        <translation>Altura de la barra de nieve y de cada franja desplazada, en píxeles.</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Escalonado</translation>
    </message>
    <message>
        <source>How far each horizontal section slips sideways. Zero keeps the sections aligned.</source>
        <translation>Cuánto se desliza hacia el lado cada franja horizontal. Cero mantiene las franjas alineadas.</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Croma</translation>
    </message>
    <message>
        <source>How far the color smears sideways, in pixels.</source>
        <translation>Cuánto se corre el color hacia el lado, en píxeles.</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Fine grain of the tape.</source>
        <translation>Grano fino de la cinta.</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Pérdidas</translation>
    </message>
    <message>
        <source>Thin white (occasionally dark) lines across the full width. They pop on and off.</source>
        <translation>Líneas finas blancas (a veces oscuras) de lado a lado. Aparecen y desaparecen.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Desvaído</translation>
    </message>
    <message>
        <source>Washes the picture toward a faded magenta cast.</source>
        <translation>Lleva la imagen hacia una dominante magenta desvaída.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast the tracking crawls. Zero holds the tears still.</source>
        <translation>Con qué rapidez se desplaza el tracking. Cero mantiene quietos los desgarros.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>How strongly the VHS look is mixed over the frame.</source>
        <translation>Con qué fuerza se mezcla el aspecto VHS sobre el fotograma.</translation>
    </message>
</context>
<context>
    <name>VideoImportRangeDialog</name>
    <message>
        <source>Import Video — Choose Range</source>
        <translation>Importar vídeo — Elegir rango</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>This clip is %1 seconds long. Import at most %2 seconds.</source>
        <translation>Este clip dura %1 segundos. Importe como máximo %2 segundos.</translation>
    </message>
    <message>
        <source>Could not determine clip length. Choose a start and end (at most %1 seconds).</source>
        <translation>No se pudo determinar la duración del clip. Elija un inicio y un final (como máximo %1 segundos).</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>%1 s (max %2 s)</source>
        <translation>%1 s (máx. %2 s)</translation>
    </message>
</context>
<context>
    <name>VideoWriter</name>
    <message>
        <source>The video size must be positive and even (got %1 by %2).</source>
        <translation>El tamaño del vídeo debe ser positivo y par (se recibió %1 por %2).</translation>
    </message>
    <message>
        <source>The frame rate must be between 0 and 1000.</source>
        <translation>La velocidad de fotogramas debe estar entre 0 y 1000.</translation>
    </message>
    <message>
        <source>The video tool ffmpeg was not found.</source>
        <translation>No se encontró la herramienta de vídeo ffmpeg.</translation>
    </message>
    <message>
        <source>The video tool could not be started: %1</source>
        <translation>No se pudo iniciar la herramienta de vídeo: %1</translation>
    </message>
    <message>
        <source>The video is not open.</source>
        <translation>El vídeo no está abierto.</translation>
    </message>
    <message>
        <source>The video frame is empty.</source>
        <translation>El fotograma de vídeo está vacío.</translation>
    </message>
    <message>
        <source>The video tool stopped accepting frames.</source>
        <translation>La herramienta de vídeo dejó de aceptar fotogramas.</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>No se pudo escribir %1.</translation>
    </message>
    <message>
        <source>The video tool ffprobe was not found.</source>
        <translation>No se encontró la herramienta de vídeo ffprobe.</translation>
    </message>
    <message>
        <source>Could not read the video: %1</source>
        <translation>No se pudo leer el vídeo: %1</translation>
    </message>
    <message>
        <source>The file holds no video stream.</source>
        <translation>El archivo no contiene ninguna secuencia de vídeo.</translation>
    </message>
    <message>
        <source>The video stream has no size.</source>
        <translation>La secuencia de vídeo no tiene tamaño.</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Animation canvas</source>
        <translation>Lienzo de animación</translation>
    </message>
    <message>
        <source>Main drawing canvas. Use the toolbar, menus, and keyboard shortcuts to edit the current frame.</source>
        <translation>Lienzo de dibujo principal. Use la barra de herramientas, los menús y los atajos de teclado para editar el fotograma actual.</translation>
    </message>
    <message>
        <source>Add Strokes</source>
        <translation>Añadir trazos</translation>
    </message>
    <message>
        <source>Add strokes to selected segment (Alt/Option+click a drawing)</source>
        <translation>Añadir trazos al segmento seleccionado (Alt/Option+clic en un dibujo)</translation>
    </message>
    <message>
        <source>Add strokes to segment</source>
        <translation>Añadir trazos al segmento</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Stop adding strokes to this figure (Esc)</source>
        <translation>Dejar de añadir trazos a esta figura (Escape)</translation>
    </message>
    <message>
        <source>Finish combining strokes</source>
        <translation>Terminar de combinar trazos</translation>
    </message>
    <message>
        <source>End Live Dynamics</source>
        <translation>Salir de la dinámica en directo</translation>
    </message>
    <message>
        <source>Turn off live dynamics preview (Esc)</source>
        <translation>Desactivar la vista previa de dinámica en directo (Escape)</translation>
    </message>
    <message>
        <source>End live dynamics preview</source>
        <translation>Salir de la vista previa de dinámica en directo</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed on the clip buffer (figure id %1).</source>
        <translation>Exportación GL de grupo: QPainter::begin falló en el búfer del clip (id de figura %1).</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>No se añadió a la biblioteca:
%1</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>La biblioteca no está disponible.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Archivos añadidos a la biblioteca.</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed after group FBO composite (figure id %1).</source>
        <translation>Exportación GL de grupo: QPainter::begin falló tras la composición FBO del grupo (id de figura %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(export scene) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure: QPainter::begin(export scene) falló tras la composición FBO de la figura (id de figura %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(layer FX) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure: QPainter::begin(layer FX) falló tras la composición FBO de la figura (id de figura %1).</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Partículas</translation>
    </message>
    <message>
        <source>OpenGL 3.2 or newer is required (detected %1.%2). Update your graphics drivers or use a system with a supported GPU.</source>
        <translation>Se requiere OpenGL 3.2 o posterior (se detectó %1.%2). Actualice los controladores gráficos o use un sistema con una GPU compatible.</translation>
    </message>
    <message>
        <source>Your OpenGL driver does not support framebuffer blit, which Vellumkin needs for export and stamp rendering.</source>
        <translation>Su controlador OpenGL no admite framebuffer blit, que Vellumkin necesita para la exportación y el renderizado de sellos.</translation>
    </message>
    <message>
        <source>No OpenGL context is available.</source>
        <translation>No hay ningún contexto OpenGL disponible.</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Este clip está bloqueado.</translation>
    </message>
    <message>
        <source>OpenGL context was lost during layer FX composite (layer %1).</source>
        <translation>Se perdió el contexto OpenGL durante la composición de FX de la capa (capa %1).</translation>
    </message>
    <message>
        <source>Layer FX composite lost the export scene framebuffer (layer %1).</source>
        <translation>La composición de FX de la capa perdió el framebuffer de la escena de exportación (capa %1).</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed after layer FX composite (layer %1).</source>
        <translation>QPainter::begin(export scene) falló tras la composición de FX de la capa (capa %1).</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Origen definido</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>No current OpenGL context after makeCurrent() (export size %1x%2).</source>
        <translation>No hay contexto OpenGL actual tras makeCurrent() (tamaño de exportación %1x%2).</translation>
    </message>
    <message>
        <source>Framebuffer blit is not available in this OpenGL context (after makeCurrent).</source>
        <translation>El framebuffer blit no está disponible en este contexto OpenGL (tras makeCurrent).</translation>
    </message>
    <message>
        <source>GL resources missing after initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</source>
        <translation>Faltan recursos GL tras initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</translation>
    </message>
    <message>
        <source>Export framebuffer check failed: %1</source>
        <translation>Falló la comprobación del framebuffer de exportación: %1</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed.</source>
        <translation>QPainter::begin(export scene) falló.</translation>
    </message>
    <message>
        <source>exportSceneResolvedFbo-&gt;toImage() returned null (size %1x%2, glError=0x%3).</source>
        <translation>exportSceneResolvedFbo-&gt;toImage() devolvió null (tamaño %1x%2, glError=0x%3).</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while creating a thumbnail.</source>
        <translation>El renderizado OpenGL falló al crear una miniatura.</translation>
    </message>
    <message>
        <source>OpenGL export path returned false or produced no image (no earlier detail recorded).</source>
        <translation>La ruta de exportación OpenGL devolvió false o no produjo ninguna imagen (no se registró ningún detalle anterior).</translation>
    </message>
    <message>
        <source>timeline</source>
        <translation>línea de tiempo</translation>
    </message>
    <message>
        <source>clip</source>
        <translation>clip</translation>
    </message>
    <message>
        <source> -&gt; </source>
        <translation> -&gt; </translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Beside a picture or clip segment with no picture or frame set at the playhead: it goes on to the next one.</extracomment>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>The camera is hidden.</source>
        <translation>La cámara está oculta.</translation>
    </message>
</context>
<context>
    <name>WaveFxWidget</name>
    <message>
        <source>Wave</source>
        <translation>Onda</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Peak shift off the wave, in pixels. Negative flips the hump.</source>
        <translation>Desplazamiento de la cresta de la onda, en píxeles. Un valor negativo invierte la joroba.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Distance from one crest to the next, in pixels.</source>
        <translation>Distancia de una cresta a la siguiente, en píxeles.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Slides the wave along its length, in degrees.</source>
        <translation>Desliza la onda a lo largo de su longitud, en grados.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast the wave travels, in cycles per second.</source>
        <translation>Con qué rapidez avanza la onda, en ciclos por segundo.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Direction the wave travels. 0° ripples the figure up and down.</source>
        <translation>Dirección en la que avanza la onda. 0° ondula la figura de arriba abajo.</translation>
    </message>
</context>
<context>
    <name>Webcam</name>
    <message>
        <source>it is not connected</source>
        <translation>el dispositivo no está conectado</translation>
    </message>
    <message>
        <source>it could not be opened</source>
        <translation>no se pudo abrir</translation>
    </message>
</context>
<context>
    <name>WebcamCapture</name>
    <message>
        <source>it could not be started</source>
        <translation>no se pudo iniciar</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>el dispositivo no está conectado</translation>
    </message>
    <message>
        <source>it offers no picture format that can be used</source>
        <translation>no ofrece ningún formato de imagen utilizable</translation>
    </message>
</context>
<context>
    <name>XYPadWidget</name>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Two-axis position pad.</source>
        <translation>Panel de posición de dos ejes.</translation>
    </message>
</context>
</TS>
