<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Best</name>
    <message>
        <source>Pebblorama - Best games</source>
        <translation>Pebblorama - Mejores partidas</translation>
    </message>
    <message>
        <source>No games played yet.</source>
        <translation>Todavía no se ha jugado ninguna partida.</translation>
    </message>
    <message>
        <source>Games played: %1    Average score: %2    Best: %3</source>
        <translation>Partidas jugadas: %1    Puntuación media: %2    Mejor: %3</translation>
    </message>
    <message>
        <source>The chart shows the last game.</source>
        <translation>El gráfico muestra la última partida.</translation>
    </message>
    <message>
        <source>The chart shows the last %1 games.</source>
        <translation>El gráfico muestra las últimas %1 partidas.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>No se puede ver esta partida: %1.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1</source>
        <translation>No se puede ver esta partida: %1</translation>
    </message>
    <message>
        <source>this game&apos;s recording is not kept</source>
        <translation>la grabación de esta partida no se ha guardado</translation>
    </message>
    <message>
        <source>no game has been played yet</source>
        <translation>todavía no se ha jugado ninguna partida</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Puesto</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Tubos</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>No game has been finished yet: the best ten will show here.</source>
        <translation>Todavía no ha terminado ninguna partida: aquí aparecerán las diez mejores.</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>Veloci&amp;dad</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Watch the &amp;last game</source>
        <translation>Ver la ú&amp;ltima partida</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>there is no folder to keep games in</source>
        <translation>no hay ninguna carpeta donde guardar las partidas</translation>
    </message>
    <message>
        <source>the name cannot be saved, the folder cannot be made: </source>
        <translation>no se puede guardar el nombre, no se puede crear la carpeta: </translation>
    </message>
    <message>
        <source>the best games table was written by a later version</source>
        <translation>la tabla de mejores partidas la escribió una versión más reciente</translation>
    </message>
    <message>
        <source>that game is no longer in the table</source>
        <translation>esa partida ya no está en la tabla</translation>
    </message>
    <message>
        <source>the name could not be saved: </source>
        <translation>no se pudo guardar el nombre: </translation>
    </message>
    <message>
        <source>Rank %1: %2, %3</source>
        <translation>Puesto %1: %2, %3</translation>
    </message>
    <message>
        <source>the last game</source>
        <translation>la última partida</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Muestra la versión y termina.</translation>
    </message>
    <message>
        <source>Play as usual and record the game into FILE, a script for --play and the replay driver.</source>
        <translation>Juega como siempre y graba la partida en FICHERO, un guion para --play y para el reproductor de pruebas.</translation>
    </message>
    <message>
        <source>Play the game recorded in FILE in the window; the mouse, Reset, Pause and Option do nothing meanwhile, Esc ends it.</source>
        <translation>Reproduce en la ventana la partida grabada en FICHERO; mientras tanto el ratón, Reiniciar, Pausa y Opciones no hacen nada, Esc la termina.</translation>
    </message>
    <message>
        <source>With --play: N times the recorded pace (1 to 10000).</source>
        <translation>Con --play: N veces el ritmo grabado (de 1 a 10000).</translation>
    </message>
    <message>
        <source>With --play: end at the end of the recording and print its final state line.</source>
        <translation>Con --play: termina al final de la grabación y escribe su línea de estado final.</translation>
    </message>
    <message>
        <source>Pebblorama, an arcade puzzle game: steer the falling balls into the tubes.
Settings and the high score are kept in a small file; see pebblorama(6).</source>
        <translation>Pebblorama, un juego de ingenio arcade: guía las bolas que caen hacia los tubos.
La configuración y el récord se guardan en un pequeño fichero; véase pebblorama(6).</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>Pruebe «%1 --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>--record and --play cannot be used together.</source>
        <translation>--record y --play no se pueden usar juntas.</translation>
    </message>
    <message>
        <source>--speed goes with --play.</source>
        <translation>--speed va con --play.</translation>
    </message>
    <message>
        <source>--exit-at-end goes with --play.</source>
        <translation>--exit-at-end va con --play.</translation>
    </message>
    <message>
        <source>--speed takes a whole number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--speed admite un número entero de 1 a %1, no «%2».</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Uso: %1 [opciones]</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opción desconocida «%1».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; is given more than once.</source>
        <translation>La opción «--%1» aparece más de una vez.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHERO</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>Demo</name>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>una tubería</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un dispositivo de caracteres</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un dispositivo de bloques</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>otra cosa</translation>
    </message>
    <message>
        <source>cannot read %1: </source>
        <translation>no se puede leer %1: </translation>
    </message>
    <message>
        <source>%1, not a regular file</source>
        <translation>%1, no un fichero normal</translation>
    </message>
    <message>
        <source>%1 bytes, more than the %2 MiB a recording may hold</source>
        <translation>%1 bytes, más de los %2 MiB que puede tener una grabación</translation>
    </message>
    <message>
        <source>(ended)</source>
        <translation>(terminada)</translation>
    </message>
    <message>
        <source>the recording is empty</source>
        <translation>la grabación está vacía</translation>
    </message>
    <message>
        <source>the recording&apos;s only line is cut off (it has no newline)</source>
        <translation>la única línea de la grabación está cortada (no tiene salto de línea)</translation>
    </message>
    <message>
        <source>the recording is empty but for its last line, line %1, which is cut off</source>
        <translation>la grabación está vacía salvo su última línea, la línea %1, que está cortada</translation>
    </message>
    <message>
        <source>line %1 is cut off; the recording plays up to line %2</source>
        <translation>la línea %1 está cortada; la grabación se reproduce hasta la línea %2</translation>
    </message>
    <message>
        <source>this game was played on a field of %1 cells and the window shows %2; pebblorama --play %3 shows it</source>
        <translation>esta partida se jugó en un campo de %1 casillas y la ventana muestra %2; pebblorama --play %3 la muestra</translation>
    </message>
    <message>
        <source>a game cannot be watched while a demo plays</source>
        <translation>no se puede ver una partida mientras se reproduce una demo</translation>
    </message>
    <message>
        <source>a game cannot be watched while --record records this run</source>
        <translation>no se puede ver una partida mientras --record graba esta sesión</translation>
    </message>
    <message>
        <source>there is no window to watch in</source>
        <translation>no hay ninguna ventana donde verla</translation>
    </message>
    <message>
        <source>the speed must be from 1 to %1, not %2</source>
        <translation>la velocidad debe estar entre 1 y %1, no %2</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Pebblorama</source>
        <translation>Pebblorama</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Puntuaciones</translation>
    </message>
    <message>
        <source>&amp;Best games</source>
        <translation>&amp;Mejores partidas</translation>
    </message>
    <message>
        <source>&amp;Watch the last game</source>
        <translation>Ver la ú&amp;ltima partida</translation>
    </message>
    <message>
        <source>&amp;Stop watching</source>
        <translation>&amp;Dejar de ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;How to play</source>
        <translation>&amp;Cómo jugar</translation>
    </message>
    <message>
        <source>&amp;About Pebblorama</source>
        <translation>&amp;Acerca de Pebblorama</translation>
    </message>
</context>
<context>
    <name>FrmOption</name>
    <message>
        <source>%1 to %2</source>
        <translation>de %1 a %2</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Espera</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Wait: the tick interval in milliseconds, applied at once</source>
        <translation>Espera: el intervalo entre pasos del juego en milisegundos, se aplica al instante</translation>
    </message>
    <message>
        <source>Size X: the playfield&apos;s width in cells, from the next start on</source>
        <translation>Tamaño X: el ancho del campo en casillas, a partir del próximo inicio</translation>
    </message>
    <message>
        <source>Size Y: the playfield&apos;s height in cells, from the next start on</source>
        <translation>Tamaño Y: el alto del campo en casillas, a partir del próximo inicio</translation>
    </message>
    <message>
        <source>Tutu: tubes a new game places, and each refill</source>
        <translation>Tubos: los tubos que coloca una partida nueva y cada reposición</translation>
    </message>
    <message>
        <source>Tutu</source>
        <translation>Tubos</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Pebblorama - How to play</source>
        <translation>Pebblorama - Cómo jugar</translation>
    </message>
    <message>
        <source>Click the title screen to start a game. Grey balls drop in at the top-left corner, one every eight ticks, and fall and roll through the field: straight down where they can, else sideways until something stops them, and then back the other way. With the left mouse button you turn empty cells into bricks and bricks back into empty cells, one click or a drag at a time, and so build paths that lead the balls into the tubes.</source>
        <translation>Haz clic en la pantalla de título para empezar una partida. Por la esquina superior izquierda entran bolas grises, una cada ocho pasos, que caen y ruedan por el campo: hacia abajo cuando pueden y, si no, de lado hasta que algo las detiene, y luego en sentido contrario. Con el botón izquierdo del ratón conviertes casillas vacías en ladrillos y ladrillos en casillas vacías, con un clic o arrastrando, y así construyes caminos que llevan las bolas a los tubos.</translation>
    </message>
    <message>
        <source>The line at the top shows the score (S) and the power (P). A ball in a tube scores 10. A grey ball that reaches the bottom row or runs into spikes is lost and costs a point of power; power starts at 100, and at 0 the game is over. A score above the high score (HS on the title screen) becomes the new high score; a game ended with Quit or Reset does not count for it.</source>
        <translation>La línea superior muestra la puntuación (S) y la energía (P). Una bola en un tubo suma 10. Una bola gris que llega a la fila de abajo o choca con pinchos se pierde y cuesta un punto de energía; la energía empieza en 100 y, al llegar a 0, la partida termina. Una puntuación mayor que el récord (HS en la pantalla de título) pasa a ser el nuevo récord; una partida terminada con Salir o Reiniciar no cuenta.</translation>
    </message>
    <message>
        <source>The move the game is about: a few bricks under the entry make a path, and the balls roll along it into a tube, as the picture below shows. A banner over the middle of the field says what just happened: Start, a new game begins; SC+300!, a blue ball went into a tube (+300); SC+100 PW+3!, a bird went into a tube (+100 and 3 power).</source>
        <translation>La jugada clave: unos ladrillos bajo la entrada forman un camino y las bolas ruedan por él hasta un tubo, como muestra la imagen de abajo. Un letrero en el centro del campo dice lo que acaba de pasar: Start, empieza una partida nueva; SC+300!, una bola azul entró en un tubo (+300); SC+100 PW+3!, un pájaro entró en un tubo (+100 y 3 de energía).</translation>
    </message>
    <message>
        <source>A tube is gone once it has taken ten balls, and when fewer than two are left, new ones appear. The more tubes a game has placed, the more often diggers come in; later in a game, some new tubes come walled in by armour, which only red and blue balls and birds break.</source>
        <translation>Un tubo desaparece cuando ha recibido diez bolas y, cuando quedan menos de dos, aparecen otros nuevos. Cuantos más tubos haya colocado una partida, más a menudo llegan excavadores; más adelante, algunos tubos nuevos vienen rodeados de blindaje, que solo rompen las bolas rojas y azules y los pájaros.</translation>
    </message>
    <message>
        <source>An arcade puzzle game: build paths of bricks that steer the falling balls into the tubes.</source>
        <translation>Un juego de ingenio arcade: construye caminos de ladrillos que guíen las bolas que caen hacia los tubos.</translation>
    </message>
    <message>
        <source>Released under the %1.</source>
        <translation>Publicado bajo la %1.</translation>
    </message>
    <message>
        <source>About Pebblorama</source>
        <translation>Acerca de Pebblorama</translation>
    </message>
    <message>
        <source>The keyboard plays as well as the mouse: the arrow keys move the cell cursor, a yellow frame over the field, and Space is the left mouse button at the cursor: it starts a game, builds or clears the cell and leaves game over; Space held while the arrows move the cursor drags. F1 back to the title screen, O the options, P pause and resume, Esc quit.</source>
        <translation>El teclado juega tan bien como el ratón: las flechas mueven el cursor de casilla, un marco amarillo sobre el campo, y la barra espaciadora es el botón izquierdo del ratón en el cursor: empieza una partida, construye o despeja la casilla y sale de «Game Over»; mantenida mientras las flechas mueven el cursor, arrastra. F1 vuelve a la pantalla de título, O las opciones, P pausa y sigue, Esc sale.</translation>
    </message>
    <message>
        <source>The Scores menu keeps the ten best games. Best games shows them, with a chart of the last games under them, and plays any of them again in the window; Watch the last game plays the last one, and Stop watching or Esc ends it. When a game enters the table, the table opens as you leave game over, ready for your name: type it and press Enter.</source>
        <translation>El menú Puntuaciones guarda las diez mejores partidas. Mejores partidas las muestra, con un gráfico de las últimas partidas debajo, y vuelve a jugar cualquiera de ellas en la ventana; Ver la última partida reproduce la última, y Dejar de ver o Esc la termina. Cuando una partida entra en la tabla, la tabla se abre al salir de «Game Over», lista para tu nombre: escríbelo y pulsa Intro.</translation>
    </message>
    <message>
        <source>The game stands still while this window is open; Esc closes it.</source>
        <translation>El juego se detiene mientras esta ventana está abierta; Esc la cierra.</translation>
    </message>
    <message>
        <source>MIT License</source>
        <translation>licencia MIT</translation>
    </message>
    <message>
        <source>The Pebblorama developers</source>
        <translation>Los desarrolladores de Pebblorama</translation>
    </message>
    <message>
        <source>A game under way is never lost: Esc, closing the window, logging out or a crash keep it, and the next start shows it paused as it stood; P goes on with it. Only F1 ends it. Watching a game pauses yours and gives it back, still paused, when the watching ends.</source>
        <translation>Una partida en curso nunca se pierde: Esc, cerrar la ventana, cerrar la sesión o un fallo la conservan, y el siguiente inicio la muestra en pausa tal como estaba; P la continúa. Solo F1 la termina. Ver una partida pone la tuya en pausa y te la devuelve, aún en pausa, al terminar de verla.</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>S: your score</source>
        <translation>S: tu puntuación</translation>
    </message>
    <message>
        <source>P: your power, 100 at the start</source>
        <translation>P: tu energía, 100 al empezar</translation>
    </message>
    <message>
        <source>A lost grey ball costs 1 power</source>
        <translation>Una bola gris perdida cuesta 1 de energía</translation>
    </message>
    <message>
        <source>At 0 power the game is over</source>
        <translation>Con 0 de energía, la partida termina</translation>
    </message>
    <message>
        <source>HS, on the title screen: the high score</source>
        <translation>HS, en la pantalla de título: el récord</translation>
    </message>
    <message>
        <source>A path of bricks leads the balls to a tube</source>
        <translation>Un camino de ladrillos lleva las bolas a un tubo</translation>
    </message>
    <message>
        <source>A new game begins</source>
        <translation>Empieza una partida nueva</translation>
    </message>
    <message>
        <source>A blue ball went into a tube: +300</source>
        <translation>Una bola azul entró en un tubo: +300</translation>
    </message>
    <message>
        <source>A bird went into a tube: +100 and 3 power</source>
        <translation>Un pájaro entró en un tubo: +100 y 3 de energía</translation>
    </message>
    <message>
        <source>Grey ball: steer it into a tube, +10</source>
        <translation>Bola gris: llévala a un tubo, +10</translation>
    </message>
    <message>
        <source>Red ball: breaks armour and spikes</source>
        <translation>Bola roja: rompe blindaje y pinchos</translation>
    </message>
    <message>
        <source>Blue ball: breaks bricks too; tube +300</source>
        <translation>Bola azul: rompe también ladrillos; tubo +300</translation>
    </message>
    <message>
        <source>Bird: like red; tube +100 and power +3</source>
        <translation>Pájaro: como la roja; tubo +100 y energía +3</translation>
    </message>
    <message>
        <source>Tube: takes 10 balls, then it is gone</source>
        <translation>Tubo: recibe 10 bolas y luego desaparece</translation>
    </message>
    <message>
        <source>Tube with room for one more ball</source>
        <translation>Tubo con sitio para una bola más</translation>
    </message>
    <message>
        <source>Brick: click or drag to build or clear</source>
        <translation>Ladrillo: clic o arrastre para poner o quitar</translation>
    </message>
    <message>
        <source>Wall: the sides of the field</source>
        <translation>Muro: los lados del campo</translation>
    </message>
    <message>
        <source>Armour: walls in tubes later in a game</source>
        <translation>Blindaje: muros en tubos, más adelante en la partida</translation>
    </message>
    <message>
        <source>Spikes: take a grey ball and 1 power</source>
        <translation>Pinchos: se llevan una bola gris y 1 de energía</translation>
    </message>
    <message>
        <source>Apple: the ball turns red</source>
        <translation>Manzana: la bola se vuelve roja</translation>
    </message>
    <message>
        <source>Capsule: the ball turns blue</source>
        <translation>Cápsula: la bola se vuelve azul</translation>
    </message>
    <message>
        <source>Diamond: +50</source>
        <translation>Diamante: +50</translation>
    </message>
    <message>
        <source>Heart: +10 power</source>
        <translation>Corazón: +10 de energía</translation>
    </message>
    <message>
        <source>Egg: five birds drop in</source>
        <translation>Huevo: caen cinco pájaros</translation>
    </message>
    <message>
        <source>Star: +50 and a burst of 30 balls</source>
        <translation>Estrella: +50 y una ráfaga de 30 bolas</translation>
    </message>
    <message>
        <source>Digger: tunnels through your bricks</source>
        <translation>Excavador: perfora tus ladrillos</translation>
    </message>
    <message>
        <source>Digger from 12 tubes on: drops spikes</source>
        <translation>Excavador desde 12 tubos: suelta pinchos</translation>
    </message>
    <message>
        <source>Digger from 24 tubes on: more spikes</source>
        <translation>Excavador desde 24 tubos: más pinchos</translation>
    </message>
    <message>
        <source>Digger from 36 tubes on: most spikes</source>
        <translation>Excavador desde 36 tubos: aún más pinchos</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>the game could not start</source>
        <translation>el juego no pudo arrancar</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and DISPLAY is not set</source>
        <translation>el juego necesita una sesión de escritorio, y DISPLAY no está definida</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and the display &apos;%1&apos; cannot be opened</source>
        <translation>el juego necesita una sesión de escritorio, y no se puede abrir la pantalla «%1»</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>A playfield of %1 x %2 cells needs %3 of memory; %4 is available.</source>
        <translation>Un campo de %1 x %2 casillas necesita %3 de memoria; hay %4 disponibles.</translation>
    </message>
    <message>
        <source>The size is not changed.</source>
        <translation>El tamaño no cambia.</translation>
    </message>
    <message>
        <source>Please restart to change size.</source>
        <translation>Reinicia el juego para cambiar el tamaño.</translation>
    </message>
</context>
</TS>
